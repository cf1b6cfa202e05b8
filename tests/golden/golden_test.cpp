// Runs one command-line case, a folder of its own: the arguments, the input files, the expected
// standard output, standard error and exit code, the files the run must leave, and the bytes
// nasm must make of the standard output. The program runs with no display.
//
// Files of a case folder:
//   args             the arguments, one a line
//   example          instead of args: a command line as the README shows it, run through the
//                    shell with the program found on PATH (quillrun.readme.command_line checks
//                    that each README example has its case)
//   program_folder/  with example: files beside the program, such as the table the window uses
//   stdin            the bytes the program reads as its standard input (else it reads none)
//   expected_exit    the exit code
//   expected_stdout  the standard output byte for byte (empty when missing)
//   expected_stderr  the standard error, with @DIR@ for the folder the case runs in
//   expected_files/  files the run writes, byte for byte (pictures compared pixel for pixel)
//   expected_bytes   hex of what `nasm -f bin` makes of the standard output
//   expected_nasm    files the run leaves that `nasm -f bin` must assemble, one a line
// Every other file must be left as it was, and nothing else may appear.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <map>
#include <string>

#include "test_folder.h"

namespace {

// The program the case runs.
QString g_program;

QByteArray read_all(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file under `folder`, by its path relative to it, with its bytes.
std::map<QString, QByteArray> files_under(const QString& folder) {
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(folder).relativeFilePath(path)] = read_all(path);
    }
    return files;
}

bool is_expectation(const QString& name) {
    return name == QLatin1String("args") || name == QLatin1String("example") ||
           name == QLatin1String("stdin") || name == QLatin1String("program_folder") ||
           name.startsWith(QLatin1String("expected_"));
}

// Writes every file of `files` under `folder`, making the folders they need.
void write_files(const QString& folder, const std::map<QString, QByteArray>& files) {
    for (const auto& [name, bytes] : files) {
        QDir(folder).mkpath(QFileInfo(name).path());
        QFile file(folder + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        ASSERT_EQ(file.write(bytes), bytes.size()) << name.toStdString();
    }
}

// The environment of a run: no display of any kind, and a home of its own.
QProcessEnvironment run_environment(const QString& home) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"}) {
        environment.remove(QString::fromLatin1(name));
    }
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
    return environment;
}

// What `nasm -f bin` makes of the file at `asm_path`, written to `bin_path`; nasm must succeed.
QByteArray assemble_file(const QString& asm_path, const QString& bin_path) {
    QProcess nasm;
    nasm.start(QStringLiteral("nasm"), {QStringLiteral("-f"), QStringLiteral("bin"),
                                        QStringLiteral("-o"), bin_path, asm_path});
    EXPECT_TRUE(nasm.waitForFinished(30000));
    EXPECT_EQ(nasm.exitCode(), 0) << asm_path.toStdString() << ": "
                                  << nasm.readAllStandardError().toStdString();
    return read_all(bin_path);
}

QByteArray assemble(const QByteArray& source, const QString& folder) {
    const QString asm_path = folder + QStringLiteral("/source.asm");
    const QString bin_path = folder + QStringLiteral("/source.bin");
    QFile file(asm_path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(source);
    file.close();
    return assemble_file(asm_path, bin_path);
}

QByteArray from_hex_text(const QByteArray& text) {
    QByteArray digits;
    for (char c : text) {
        if (QChar::fromLatin1(c).isLetterOrNumber()) digits += c;
    }
    return QByteArray::fromHex(digits);
}

// Pictures that differ in their bytes may still show the same pixels: an encoder's choice.
void compare_file(const QString& name, const QByteArray& expected, const QByteArray& actual) {
    if (expected == actual) return;
    if (name.endsWith(QLatin1String(".png")) || name.endsWith(QLatin1String(".bmp"))) {
        const QImage want = QImage::fromData(expected).convertToFormat(QImage::Format_ARGB32);
        const QImage got = QImage::fromData(actual).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(got.isNull()) << name.toStdString() << " is no picture";
        EXPECT_TRUE(want == got) << name.toStdString() << " shows another picture";
        return;
    }
    EXPECT_EQ(actual.toStdString(), expected.toStdString()) << name.toStdString();
}

class GoldenCase : public ::testing::Test {
  public:
    explicit GoldenCase(QString folder) : folder_(std::move(folder)) {}

    void TestBody() override {
        const common::testing::TestFolder work;
        const common::testing::TestFolder home;
        const QString dir = work.path();
        std::map<QString, QByteArray> inputs;
        for (const auto& [name, bytes] : files_under(folder_)) {
            if (is_expectation(name.section(QLatin1Char('/'), 0, 0))) continue;
            inputs[name] = bytes;
        }
        write_files(dir, inputs);

        QProcess run;
        run.setWorkingDirectory(dir);
        const QString stdin_path = folder_ + QStringLiteral("/stdin");
        run.setStandardInputFile(QFile::exists(stdin_path) ? stdin_path : QProcess::nullDevice());
        QProcessEnvironment environment = run_environment(home.path());
        const QString example_path = folder_ + QStringLiteral("/example");
        const QString program_name = QFileInfo(g_program).fileName();
        const QString program_folder = home.path() + QStringLiteral("/bin");
        const bool example_mode = QFile::exists(example_path);
        std::map<QString, QByteArray> beside_program;
        QStringList modules;
        if (example_mode) {
            const QString example = QString::fromUtf8(read_all(example_path).trimmed());
            ASSERT_FALSE(example.contains(QLatin1Char('\n'))) << "an example is one line";
            ASSERT_TRUE(example.startsWith(program_name + QLatin1Char(' ')))
                << "the example \"" << example.toStdString() << "\" does not run "
                << program_name.toStdString();
            // A copy in a folder of its own, so that the table the window uses is the case's.
            beside_program = files_under(folder_ + QStringLiteral("/program_folder"));
            ASSERT_TRUE(QDir().mkpath(program_folder));
            write_files(program_folder, beside_program);
            ASSERT_TRUE(QFile::copy(g_program, program_folder + QLatin1Char('/') + program_name));
            // The program's modules go with it, as a build keeps them beside it.
            const QDir build_folder = QFileInfo(g_program).dir();
            modules = build_folder.entryList({program_name + QStringLiteral("-*.so")}, QDir::Files);
            for (const QString& module : modules) {
                ASSERT_TRUE(QFile::copy(build_folder.filePath(module),
                                        program_folder + QLatin1Char('/') + module));
            }
            environment.insert(
                QStringLiteral("PATH"),
                program_folder + QLatin1Char(':') + environment.value(QStringLiteral("PATH")));
            run.setProcessEnvironment(environment);
            run.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), example});
        } else {
            QStringList arguments;
            for (const QByteArray& line : read_all(folder_ + QStringLiteral("/args")).split('\n')) {
                if (!line.isEmpty()) arguments << QString::fromUtf8(line);
            }
            run.setProcessEnvironment(environment);
            run.start(g_program, arguments);
        }
        ASSERT_TRUE(run.waitForFinished(60000))
            << "the program did not end: " << run.errorString().toStdString();
        const QByteArray out = run.readAllStandardOutput();
        const QByteArray err = run.readAllStandardError();

        const QString expected = folder_ + QStringLiteral("/expected_");
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.exitCode(), read_all(expected + QStringLiteral("exit")).trimmed().toInt());
        EXPECT_EQ(out.toStdString(), read_all(expected + QStringLiteral("stdout")).toStdString());
        QByteArray want_err = read_all(expected + QStringLiteral("stderr"));
        want_err.replace("@DIR@", QDir::toNativeSeparators(dir).toUtf8());
        EXPECT_EQ(err.toStdString(), want_err.toStdString());

        // The inputs stay as they were; the outputs are what they should be; nothing else.
        std::map<QString, QByteArray> want_files = inputs;
        for (const auto& [name, bytes] : files_under(expected + QStringLiteral("files"))) {
            want_files[name] = bytes;
        }
        const std::map<QString, QByteArray> left = files_under(dir);
        for (const auto& [name, bytes] : want_files) {
            const auto found = left.find(name);
            if (found == left.end()) {
                ADD_FAILURE() << name.toStdString() << " is missing after the run";
                continue;
            }
            compare_file(name, bytes, found->second);
        }
        for (const auto& [name, bytes] : left) {
            EXPECT_TRUE(want_files.count(name)) << "the run left " << name.toStdString();
        }
        if (example_mode) {
            std::map<QString, QByteArray> after = files_under(program_folder);
            after.erase(program_name);
            for (const QString& module : modules) after.erase(module);
            EXPECT_TRUE(after == beside_program) << "the run changed the program's folder";
        }

        // Sources the run changed must still assemble.
        for (const QByteArray& name : read_all(expected + QStringLiteral("nasm")).split('\n')) {
            if (name.isEmpty()) continue;
            const QString path = dir + QLatin1Char('/') + QString::fromUtf8(name);
            EXPECT_FALSE(assemble_file(path, home.path() + QStringLiteral("/left.bin")).isEmpty())
                << name.toStdString() << " assembles to nothing";
        }

        const QString hex = expected + QStringLiteral("bytes");
        if (QFile::exists(hex)) {
            const QByteArray bytes = assemble(out, home.path());
            EXPECT_EQ(bytes.toHex(' ').toStdString(),
                      from_hex_text(read_all(hex)).toHex(' ').toStdString());
        }
    }

  private:
    QString folder_;
};

}  // namespace

// Arguments: the case's folder and the program it runs.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s CASE_FOLDER PROGRAM\n", argv[0]);
        return 2;
    }
    const QFileInfo folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.isDir()) {
        std::fprintf(stderr, "no case folder %s\n", argv[1]);
        return 1;
    }
    g_program = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
    const QString path = folder.absoluteFilePath();
    ::testing::RegisterTest("golden", folder.fileName().toStdString().c_str(), nullptr, nullptr,
                            __FILE__, __LINE__,
                            [path]() -> ::testing::Test* { return new GoldenCase(path); });
    return RUN_ALL_TESTS();
}
