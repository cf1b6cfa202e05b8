// The floors of the picture commands: a Qt Gui program, with no platform plugin and its image
// formats named, that does the least a picture command must do and exits.
//
// usage: bench_cli_picture_floor decode FILE...
//            reads every file and decodes each .png among them; prints the bytes read and the
//            pixels decoded
//        bench_cli_picture_floor render LEVEL CELLS TILES.png OUT.png
//            reads the level file, takes the tile of each of the 1,160 cells from CELLS (one
//            byte per cell, its tile's place in TILES.png), draws the tiles into the field and
//            writes it as PNG
//        bench_cli_picture_floor sheet SOURCE CELLS TILES.png LABELS LABEL_HEIGHT OUT.png
//            reads the source, draws each level of CELLS (1,160 bytes a level) as render does,
//            halves it, lays the fields out eight to a row 8 pixels apart on white, each with its
//            label strip from LABELS (320 x LABEL_HEIGHT pixels as 32-bit words a level) under
//            it, and writes the sheet as PNG
//        bench_cli_picture_floor encode FILE... RAW OUT.png
//            reads the files, takes a 16 x 16 picture from RAW (its pixels as 32-bit words,
//            row by row) and writes it as PNG
#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kColumns = 40;
constexpr int kRows = 29;
constexpr int kCell = 16;
constexpr int kSprite = 16;

bool read_file(const QString& path, QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    bytes = file.readAll();
    return true;
}

QImage decode_png(QByteArray& bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    // The format is named and built in: no image plugin is loaded to ask about it.
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// PNG is built into Qt Gui: with no library paths the writer asks no image plugin (gif, ico,
// jpeg and the libraries they pull in) whether it writes the format.
bool write_png(const QString& path, const QImage& image) {
    QCoreApplication::setLibraryPaths({});
    QImageWriter writer(path, "png");
    return writer.write(image);
}

int decode(const QStringList& files) {
    qint64 bytes_read = 0;
    qint64 pixels = 0;
    for (const QString& path : files) {
        QByteArray bytes;
        if (!read_file(path, bytes)) return 1;
        bytes_read += bytes.size();
        if (!path.endsWith(QLatin1String(".png"))) continue;
        const QImage image = decode_png(bytes);
        if (image.isNull()) return 1;
        pixels += qint64{image.width()} * image.height();
    }
    std::printf("%lld %lld\n", static_cast<long long>(bytes_read), static_cast<long long>(pixels));
    return 0;
}

QImage draw_field(const char* cells, const QImage& tiles);

int render(const QStringList& arguments) {
    if (arguments.size() != 4) return 2;
    QByteArray level;
    QByteArray cells;
    QByteArray tiles_png;
    if (!read_file(arguments[0], level) || !read_file(arguments[1], cells) ||
        !read_file(arguments[2], tiles_png) || cells.size() != kColumns * kRows) {
        return 1;
    }
    const QImage tiles = decode_png(tiles_png).convertToFormat(QImage::Format_RGB32);
    if (tiles.isNull()) return 1;
    return write_png(arguments[3], draw_field(cells.constData(), tiles)) ? 0 : 1;
}

// The field of the level whose 1,160 tiles start at `cells`.
QImage draw_field(const char* cells, const QImage& tiles) {
    QImage field(kColumns * kCell, kRows * kCell, QImage::Format_RGB32);
    QPainter painter(&field);
    for (int cell = 0; cell < kColumns * kRows; ++cell) {
        const int tile = static_cast<unsigned char>(cells[cell]);
        painter.drawImage(QPoint(cell % kColumns * kCell, cell / kColumns * kCell), tiles,
                          QRect(tile * kCell, 0, kCell, kCell));
    }
    return field;
}

int sheet(const QStringList& arguments) {
    if (arguments.size() != 6) return 2;
    QByteArray source;
    QByteArray cells;
    QByteArray tiles_png;
    QByteArray labels;
    const int label_height = arguments[4].toInt();
    if (!read_file(arguments[0], source) || !read_file(arguments[1], cells) ||
        !read_file(arguments[2], tiles_png) || !read_file(arguments[3], labels)) {
        return 1;
    }
    const int count = static_cast<int>(cells.size() / (kColumns * kRows));
    constexpr int kGap = 8;
    constexpr int kPerRow = 8;
    const int width = kColumns * kCell / 2;
    const int height = kRows * kCell / 2;
    const qsizetype strip_bytes = qsizetype{width} * label_height * 4;
    if (count == 0 || labels.size() != count * strip_bytes) return 1;
    const QImage tiles = decode_png(tiles_png).convertToFormat(QImage::Format_RGB32);
    if (tiles.isNull()) return 1;
    const int columns = std::min(count, kPerRow);
    const int rows = (count + columns - 1) / columns;
    QImage sheet(kGap + columns * (width + kGap), kGap + rows * (height + label_height + kGap),
                 QImage::Format_RGB32);
    sheet.fill(qRgb(255, 255, 255));
    QPainter painter(&sheet);
    for (int level = 0; level < count; ++level) {
        const QPoint at(kGap + level % columns * (width + kGap),
                        kGap + level / columns * (height + label_height + kGap));
        const QImage field = draw_field(cells.constData() + level * kColumns * kRows, tiles);
        painter.drawImage(
            at, field.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        const QImage strip(reinterpret_cast<const uchar*>(labels.constData()) + level * strip_bytes,
                           width, label_height, width * 4, QImage::Format_RGB32);
        painter.drawImage(at + QPoint(0, height), strip);
    }
    painter.end();
    return write_png(arguments[5], sheet) ? 0 : 1;
}

int encode(const QStringList& arguments) {
    if (arguments.size() < 2) return 2;
    for (const QString& path : arguments.mid(0, arguments.size() - 2)) {
        QByteArray bytes;
        if (!read_file(path, bytes)) return 1;
    }
    QByteArray raw;
    if (!read_file(arguments[arguments.size() - 2], raw) || raw.size() != kSprite * kSprite * 4) {
        return 1;
    }
    QImage picture(kSprite, kSprite, QImage::Format_RGB32);
    for (int y = 0; y < kSprite; ++y) {
        std::memcpy(picture.scanLine(y), raw.constData() + y * kSprite * 4, kSprite * 4);
    }
    return write_png(arguments.last(), picture) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty()) return 2;
    const QString mode = arguments.first();
    if (mode == QLatin1String("decode")) return decode(arguments.mid(1));
    if (mode == QLatin1String("render")) return render(arguments.mid(1));
    if (mode == QLatin1String("sheet")) return sheet(arguments.mid(1));
    if (mode == QLatin1String("encode")) return encode(arguments.mid(1));
    return 2;
}
