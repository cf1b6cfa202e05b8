// The converter's window Form1 with a full table of 32,767 rows whose last 256 rows hold the
// picture's colours: Make Bin, and the table file loaded into the two lists and saved, each
// through its button and followed by the repaint it causes; and a table file of 4 MB of line ends
// before one row, loaded through the window. Each figure stands beside a floor that does the
// least work for the same visible result with bare Qt: the text shown in a text box; the file
// read, its rows found and the rows two list views show painted; the same bytes written with
// QSaveFile. Every timed run, the floor's too, checks its result.
#include <QAbstractItemView>
#include <QAbstractListModel>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_stats.h"
#include "bench_timing.h"
#include "colour.h"
#include "db_lines.h"
#include "form1.h"
#include "physical_io.h"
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
constexpr int kBlankRuns = 5;
// A figure whose first run takes longer than this runs only once.
constexpr double kSlowRunMs = 5'000;
constexpr int kBlankLineBytes = 4 << 20;
constexpr double kTableLoadRatio = 1.25;
constexpr const char* kTableName = "bench_table.txt";
constexpr const char* kBlankName = "blank_lines.txt";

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

// The rows of a table file as two columns of byte ranges into the file's bytes: the least a
// list needs, since it asks only for the rows it shows.
class FloorRows : public QAbstractListModel {
  public:
    // The file's lines that are not empty, in turn a code and a text, without their quotes.
    void read(const QByteArray& bytes) {
        beginResetModel();
        bytes_ = bytes;
        codes_.clear();
        replacements_.clear();
        // Read through a const pointer: indexing the member itself, still shared with the
        // caller's bytes, would copy the whole file first.
        const char* text = bytes_.constData();
        const qsizetype size = bytes_.size();
        bool code = true;
        for (qsizetype start = 0; start < size;) {
            qsizetype end = start;
            while (end < size && text[end] != '\r' && text[end] != '\n') ++end;
            if (end - start >= 2) {
                (code ? codes_ : replacements_).push_back({start + 1, end - start - 2});
                code = !code;
            }
            start = end + 1;
        }
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(codes_.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : 2;
    }
    QModelIndex index(int row, int column,
                      const QModelIndex& parent = QModelIndex()) const override {
        return hasIndex(row, column, parent) ? createIndex(row, column) : QModelIndex();
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid()) return {};
        const auto& column = index.column() == 0 ? codes_ : replacements_;
        if (static_cast<std::size_t>(index.row()) >= column.size()) return QString();
        const Range range = column[static_cast<std::size_t>(index.row())];
        return QString::fromLatin1(bytes_.constData() + range.start, range.length);
    }

  private:
    struct Range {
        qsizetype start;
        qsizetype length;
    };
    QByteArray bytes_;
    std::vector<Range> codes_;
    std::vector<Range> replacements_;
};

// Counts the paints of the widgets it watches.
class PaintCount : public QObject {
  public:
    int paints = 0;
    // The paints that every PaintCount has seen.
    static inline int all_paints = 0;

    // Handles events until two passes in a row paint no watched widget: a list repaints its rows
    // a pass after it lays them out, so the repaint that ends a run may still be pending when the
    // run's timer stops, and would be painted inside the next run, of the other window.
    static void settle() {
        for (int pass = 0, quiet = 0; quiet < 2; ++pass) {
            if (pass == 100) fail("the windows never stopped painting");
            const int before = all_paints;
            QCoreApplication::processEvents();
            quiet = all_paints == before ? quiet + 1 : 0;
        }
    }

    // Stops the bench when the watched widgets paint again once the events are handled: then the
    // paints a run counted came before its rows were laid out, and showed none of them.
    void check_last(const char* what) {
        const int counted = paints;
        settle();
        if (paints != counted) fail(std::string(what) + " painted their rows after the timer");
    }

    // Handles events until `widgets` paints have come: a list lays its rows out on a timer of
    // its own and paints them after that, so one pass of the event loop may not reach them.
    void wait_for(int widgets, const char* what) {
        const auto deadline = bench::Clock::now() + std::chrono::seconds(10);
        while (paints < widgets) {
            if (bench::Clock::now() > deadline) fail(std::string(what) + " never painted");
            QCoreApplication::processEvents();
        }
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            ++all_paints;
        }
        return QObject::eventFilter(watched, event);
    }
};

// The floor of a table load: the file read, its rows found, and the rows the two lists show
// painted.
double floor_load(FloorRows& rows, const QString& path, PaintCount& paints) {
    PaintCount::settle();
    paints.paints = 0;
    const double ms = bench::time_ms([&] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) fail("the floor cannot read the table file");
        rows.read(file.readAll());
        paints.wait_for(2, "the floor's lists");
    });
    paints.check_last("the floor's lists");
    return ms;
}

// A click on Load to both lists painted; a load that is refused leaves the lists as they are, so
// it is timed to the end of the click.
double load_ms(QPushButton& load, PaintCount& paints, bool refused = false) {
    PaintCount::settle();
    paints.paints = 0;
    const double ms = bench::time_ms([&] {
        load.click();
        if (!refused) paints.wait_for(2, "Form1's lists");
    });
    paints.check_last("Form1's lists");
    return ms;
}

// The texts a list shows, row by row: the column of its model that it shows.
QStringList list_texts(const QAbstractItemView& list) {
    QStringList texts;
    const QAbstractItemModel& model = *list.model();
    const auto* view = qobject_cast<const QListView*>(&list);
    const int column = view != nullptr ? view->modelColumn() : 0;
    texts.reserve(model.rowCount());
    for (int row = 0; row < model.rowCount(); ++row) {
        texts.append(model.index(row, column).data().toString());
    }
    return texts;
}

// Both lists show `rows`, every code and every text in its place.
void check_lists(const QAbstractItemView& codes, const QAbstractItemView& replacements,
                 const std::vector<pixdeck::TableRow>& rows) {
    QStringList expected_codes;
    QStringList expected_replacements;
    for (const pixdeck::TableRow& row : rows) {
        expected_codes.append(QString::fromStdString(row.code));
        expected_replacements.append(QString::fromStdString(row.replacement));
    }
    if (list_texts(codes) != expected_codes || list_texts(replacements) != expected_replacements) {
        fail("the lists do not show the rows of the table file");
    }
}

QByteArray read_back(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) fail("cannot read back " + path.toStdString());
    return file.readAll();
}

void write_file(const QString& path, const std::string& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size())) {
        fail("cannot write " + path.toStdString());
    }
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

// The physical floor of a table save: the same save in system calls, with no framework.
double physical_save_ms(const QString& path, const QByteArray& bytes) {
    const QByteArray name = QFile::encodeName(path);
    return bench::time_ms([&] {
        if (physical_save(name.constData(), bytes.constData(),
                          static_cast<std::size_t>(bytes.size())) == 0) {
            fail("the physical floor cannot write its file");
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
    for (const QString& path : {table_path, floor_path}) write_file(path, file_bytes);

    // Only the blank-line table may be refused with a message; any other message is a fault.
    bool messages_allowed = false;
    QStringList messages;
    Form1 form(folder.path(), [&](const QString& text, common::MessageButtons) {
        if (!messages_allowed) fail("Form1 showed a message: " + text.toStdString());
        messages.append(text);
        return QMessageBox::Ok;
    });
    show_and_wait(form);
    control<QLineEdit>(form, "txtFileName").setText(kTableName);
    auto& load = control<QPushButton>(form, "cmdLoad");
    auto& save = control<QPushButton>(form, "cmdSave");
    auto& make_bin = control<QPushButton>(form, "cmdMakeBin");
    auto& codes = control<QAbstractItemView>(form, "lstVBcode");
    auto& replacements = control<QAbstractItemView>(form, "lstReplacer");
    auto& output = control<MultiLineTextBox>(form, "txtOutput");

    load.click();
    check_lists(codes, replacements, rows);
    const pixdeck::PicturePixels pixels = bench::heavy_picture();
    const QImage image = picture_image(pixels);
    QGuiApplication::clipboard()->setImage(image);
    control<QPushButton>(form, "cmdGet").click();
    const pixdeck::DbResult expected =
        pixdeck::for_tests::make_db_lines(pixels, pixdeck::ColourTable(rows));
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
    FloorRows floor_rows;
    auto* bare_codes = new QListView(&bare);
    bare_codes->setGeometry(290, 38, 73, 121);
    auto* bare_replacements = new QListView(&bare);
    bare_replacements->setGeometry(384, 39, 75, 121);
    PaintCount floor_paints;
    for (QListView* list : {bare_codes, bare_replacements}) {
        list->setUniformItemSizes(true);
        list->setModel(&floor_rows);
        list->viewport()->installEventFilter(&floor_paints);
    }
    bare_replacements->setModelColumn(1);
    PaintCount paints;
    for (QAbstractItemView* list : {&codes, &replacements}) {
        list->viewport()->installEventFilter(&paints);
    }
    show_and_wait(bare);
    const QString db_text = output.toPlainText();
    const QString expected_text = QString::fromLocal8Bit(expected.text.c_str());

    // Section names given on the command line run those figures alone: bin load save blank.
    const QStringList sections = app.arguments().mid(1);
    const auto wanted = [&sections](const char* name) {
        return sections.isEmpty() || sections.contains(QLatin1String(name));
    };
    bool met = true;

    bench::print_header();
    if (wanted("bin")) {
        Figure bin{"pixdeck: Make Bin, 256 colours in the last of 32,767 rows", "ms",
                   Target::at_most(2)};
        bench::interleave(
            kRuns, bin,
            [&] {
                output.setPlainText(QString());
                const double ms = click_ms(make_bin);
                if (output.text() != expected_text)
                    fail("Make Bin did not give the DB lines again");
                return ms;
            },
            [&] {
                bare_box->clear();
                const double ms = floor_make_bin(*bare_box, image, db_text);
                if (bare_box->toPlainText() != db_text)
                    fail("the Make Bin floor showed other lines");
                return ms;
            });
        met &= bench::print_figure(bin);
    }

    if (wanted("load")) {
        Figure loaded{"pixdeck: table file of 32,767 rows loaded into the two lists", "ms",
                      Target::ratio_at_most(kTableLoadRatio)};
        bench::interleave(
            kRuns, loaded,
            [&] {
                const double ms = load_ms(load, paints);
                check_lists(codes, replacements, rows);
                return ms;
            },
            [&] {
                floor_rows.read({});
                QCoreApplication::processEvents();
                const double ms = floor_load(floor_rows, floor_path, floor_paints);
                check_lists(*bare_codes, *bare_replacements, rows);
                return ms;
            });
        met &= bench::print_figure(loaded);
    }

    if (wanted("save")) {
        const QByteArray floor_bytes(file_bytes.data(), static_cast<qsizetype>(file_bytes.size()));
        Figure saved{"pixdeck: table of 32,767 rows saved to its file", "ms", Target::at_most(50)};
        bench::interleave(
            kRuns, saved,
            [&] {
                QFile::remove(table_path);
                const double ms = click_ms(save);
                if (read_back(table_path) != floor_bytes) fail("Save wrote other bytes");
                return ms;
            },
            [&] { return floor_save(floor_path, floor_bytes); });
        met &= bench::print_figure(saved);
        // What QSaveFile costs beyond the system calls of the same save.
        const QString physical_path = folder.filePath("physical_table.txt");
        Figure framework{"pixdeck: table save's QSaveFile floor, vs. the same save in system calls",
                         "ms", Target::report_only()};
        bench::interleave(
            kRuns, framework, [&] { return floor_save(floor_path, floor_bytes); },
            [&] {
                const double ms = physical_save_ms(physical_path, floor_bytes);
                if (read_back(physical_path) != floor_bytes)
                    fail("the physical floor wrote other bytes");
                return ms;
            });
        bench::print_figure(framework);
    }

    if (wanted("blank")) {
        // Line ends before one row: the core decides what the file holds, the window must show that
        // or refuse the file with a message and keep the table shown.
        const std::string blank_bytes = std::string(kBlankLineBytes, '\n') + "\"1\"\r\n\"one\"\r\n";
        write_file(folder.filePath(kBlankName), blank_bytes);
        const pixdeck::TableFileContent blank_content = pixdeck::read_table_file(blank_bytes);
        auto& file_name = control<QLineEdit>(form, "txtFileName");
        Figure blank{"pixdeck: table file of 4 MB of line ends and one row loaded", "ms",
                     Target::report_only()};
        messages_allowed = true;
        for (int round = 0; round < bench::run_count(kBlankRuns); ++round) {
            file_name.setText(kTableName);
            load.click();  // a table of 32,767 rows shown before each load
            file_name.setText(kBlankName);
            messages.clear();
            blank.samples.push_back(load_ms(load, paints, !blank_content.ok()));
            if (blank_content.ok()) {
                if (!messages.isEmpty())
                    fail("the blank-line table was refused: " + messages[0].toStdString());
                check_lists(codes, replacements, blank_content.rows);
            } else {
                if (messages.size() != 1)
                    fail("the blank-line table was refused without one message");
                check_lists(codes, replacements, rows);
            }
            blank.floor_samples.push_back(
                floor_load(floor_rows, folder.filePath(kBlankName), floor_paints));
            if (blank.samples.back() > kSlowRunMs) break;
        }
        messages_allowed = false;
        if (blank_content.ok()) {
            std::printf("pixdeck: the blank-line table file holds %zu rows\n",
                        blank_content.rows.size());
        } else {
            std::printf("pixdeck: the blank-line table file is refused: %s\n",
                        blank_content.error.c_str());
        }
        bench::print_figure(blank);
    }
    return met ? 0 : 3;
}
