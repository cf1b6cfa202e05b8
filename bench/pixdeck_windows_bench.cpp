// The converter's window Form1, offscreen, with a full table of 32,767 rows whose last 256
// rows hold the picture's colours: Make Bin, and the table file loaded into the two lists and
// saved, each through its button and followed by the repaint it causes. Each figure stands
// beside a floor that does the same visible work with bare Qt: the text shown in a text box,
// the file's lines put into two list boxes, the same bytes written with QSaveFile.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench_stats.h"
#include "bench_timing.h"
#include "colour.h"
#include "db_lines.h"
#include "form1.h"
#include "pixdeck_fixture.h"
#include "table_file.h"
#include "text_box.h"
#include "window_support.h"

namespace {

using pixdeck::Form1;
using pixdeck::MultiLineTextBox;

using bench::Figure;
using bench::Target;

constexpr int kRuns = 31;
constexpr const char* kTableName = "bench_table.txt";

using bench::click_ms;
using bench::control;
using bench::fail;
using bench::show_and_wait;

QImage picture_image(const pixdeck::PicturePixels& pixels) {
    QImage image(pixdeck::kPictureSize, pixdeck::kPictureSize, QImage::Format_RGB32);
    for (int y = 0; y < pixdeck::kPictureSize; ++y) {
        for (int x = 0; x < pixdeck::kPictureSize; ++x) {
            const pixdeck::Rgb rgb = pixdeck::rgb_of(pixels.at(x, y));
            image.setPixel(x, y, qRgb(rgb.red, rgb.green, rgb.blue));
        }
    }
    return image;
}

// The floor of Make Bin: the picture's pixels read and the text shown in a bare text box.
double floor_make_bin(QPlainTextEdit& box, const QImage& image, const QString& text) {
    return bench::time_ms([&] {
        unsigned sum = 0;
        for (int y = 0; y < pixdeck::kPictureSize; ++y) {
            for (int x = 0; x < pixdeck::kPictureSize; ++x) sum += image.pixel(x, y);
        }
        if (sum == 1) box.clear();  // keeps the reads from being optimised away
        box.setPlainText(text);
        QCoreApplication::processEvents();
    });
}

// The floor of a table load: the file read and its lines, unquoted, put into two bare lists.
double floor_load(QListWidget& codes, QListWidget& replacements, const QString& path) {
    return bench::time_ms([&] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) fail("the floor cannot read the table file");
        const QStringList lines =
            QString::fromLocal8Bit(file.readAll()).split(QStringLiteral("\r\n"));
        QStringList left;
        QStringList right;
        for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
            left.append(lines[i].mid(1, lines[i].size() - 2));
            right.append(lines[i + 1].mid(1, lines[i + 1].size() - 2));
        }
        codes.clear();
        replacements.clear();
        codes.addItems(left);
        replacements.addItems(right);
        QCoreApplication::processEvents();
    });
}

// The floor of a table save: the same bytes written atomically.
double floor_save(const QString& path, const QByteArray& bytes) {
    return bench::time_ms([&] {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
            !file.commit()) {
            fail("the floor cannot write its file");
        }
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QTemporaryDir folder;
    if (!folder.isValid()) fail("no temporary folder");
    const std::vector<pixdeck::TableRow> rows = bench::heavy_table_rows();
    const std::string file_bytes = pixdeck::write_table_file(rows);
    const QString table_path = folder.filePath(kTableName);
    const QString floor_path = folder.filePath("floor_table.txt");
    for (const QString& path : {table_path, floor_path}) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(file_bytes.data(), static_cast<qint64>(file_bytes.size())) !=
                static_cast<qint64>(file_bytes.size())) {
            fail("cannot write the table file");
        }
    }

    Form1 form(folder.path(), [](const QString& text, QMessageBox::StandardButtons) {
        fail("Form1 showed a message: " + text.toStdString());
        return QMessageBox::Ok;
    });
    show_and_wait(form);
    control<QLineEdit>(form, "txtFileName").setText(kTableName);
    auto& load = control<QPushButton>(form, "cmdLoad");
    auto& save = control<QPushButton>(form, "cmdSave");
    auto& make_bin = control<QPushButton>(form, "cmdMakeBin");
    auto& codes = control<QListWidget>(form, "lstVBcode");
    auto& replacements = control<QListWidget>(form, "lstReplacer");
    auto& output = control<MultiLineTextBox>(form, "txtOutput");

    load.click();
    if (codes.count() != pixdeck::kMaxRows || replacements.count() != pixdeck::kMaxRows) {
        fail("Load did not fill both lists with every row");
    }
    const pixdeck::PicturePixels pixels = bench::heavy_picture();
    const QImage image = picture_image(pixels);
    QGuiApplication::clipboard()->setImage(image);
    control<QPushButton>(form, "cmdGet").click();
    const pixdeck::DbResult expected = pixdeck::make_db_lines(pixels, pixdeck::ColourTable(rows));
    make_bin.click();
    if (expected.missing || output.text() != QString::fromLocal8Bit(expected.text.c_str())) {
        fail("Make Bin did not give the DB lines of the picture");
    }

    QWidget bare;
    bare.resize(Form1::kClientWidth, Form1::kClientHeight);
    // The floor's controls are of the same kinds, sizes and settings as Form1's.
    auto* bare_box = new QPlainTextEdit(&bare);
    bare_box->setGeometry(17, 129, 256, 155);
    bare_box->setLineWrapMode(QPlainTextEdit::NoWrap);
    bare_box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    bare_box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* bare_codes = new QListWidget(&bare);
    bare_codes->setGeometry(290, 38, 73, 121);
    auto* bare_replacements = new QListWidget(&bare);
    bare_replacements->setGeometry(384, 39, 75, 121);
    for (QListWidget* list : {bare_codes, bare_replacements}) list->setUniformItemSizes(true);
    show_and_wait(bare);
    const QString db_text = output.toPlainText();

    bench::print_header();
    Figure bin{"pixdeck: Make Bin, 256 colours in the last of 32,767 rows", "ms",
               Target::at_most(2)};
    bench::interleave(
        kRuns, bin, [&] { return click_ms(make_bin); },
        [&] { return floor_make_bin(*bare_box, image, db_text); });

    Figure loaded{"pixdeck: table file of 32,767 rows loaded into the two lists", "ms",
                  Target::at_most(150)};
    bench::interleave(
        kRuns, loaded,
        [&] {
            const double ms = click_ms(load);
            if (codes.count() != pixdeck::kMaxRows) fail("a Load lost rows");
            return ms;
        },
        [&] { return floor_load(*bare_codes, *bare_replacements, floor_path); });

    const QByteArray floor_bytes(file_bytes.data(), static_cast<qsizetype>(file_bytes.size()));
    Figure saved{"pixdeck: table of 32,767 rows saved to its file", "ms", Target::at_most(50)};
    bench::interleave(
        kRuns, saved,
        [&] {
            const double ms = click_ms(save);
            if (QFileInfo(table_path).size() != static_cast<qint64>(file_bytes.size())) {
                fail("Save wrote a file of another size");
            }
            return ms;
        },
        [&] { return floor_save(floor_path, floor_bytes); });

    bool met = bench::print_figure(bin);
    met &= bench::print_figure(loaded);
    met &= bench::print_figure(saved);
    return met ? 0 : 3;
}
