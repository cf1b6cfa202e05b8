// The frame both command lines run in: the application made without a display, the arguments
// read byte for byte, the options both take (-h, --help, -v, --version), and usage faults
// answered in one form.
#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <initializer_list>

namespace common {

// What a command line says about itself.
struct ProgramText {
    // "mazeplot", which starts every usage fault.
    QString name;
    QString version;
    // The usage text up to the exit status line, which is the same for every program.
    QString usage;
};

// What the arguments ask for before the program's own options are looked at.
struct ArgumentsRead {
    enum class Ask { Run, Help, Version, Fault };
    Ask ask = Ask::Run;
    // For Fault: what is wrong with the arguments, one sentence.
    QString fault;

    bool run() const { return ask == Ask::Run; }
};

// A usage fault that says `fault`.
ArgumentsRead usage_fault(const QString& fault);

// Adds -h, --help and -v, --version to the program's options in `parser` and parses
// `arguments`: a fault, the help or the version, else Run.
ArgumentsRead read_options(QCommandLineParser& parser, const QStringList& arguments);

// A fault when an option of `once` was given more than once, else Run.
ArgumentsRead read_once(const QCommandLineParser& parser,
                        std::initializer_list<QCommandLineOption> once);

// The command line's process while the object lives: Qt's own warnings kept out (the messages
// say what went wrong), the application named.
class CommandLine {
  public:
    // `argc` and `argv` are main()'s and must outlive the object.
    CommandLine(int& argc, char* argv[], ProgramText program);

    // The arguments, each read from its bytes, so that every file name the shell passes works.
    const QStringList& arguments() const { return arguments_; }

    // Answers what `read` asks for, which is no run: the help text, the version or the usage
    // fault; the exit code.
    int answer(const ArgumentsRead& read) const;

  private:
    // The whole usage text, the exit status line included.
    QString usage() const;

    QCoreApplication app_;
    ProgramText program_;
    QStringList arguments_;
};

}  // namespace common
