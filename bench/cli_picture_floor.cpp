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
    return reader.read();
}

bool write_png(const QString& path, const QImage& image) {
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
    QImage field(kColumns * kCell, kRows * kCell, QImage::Format_RGB32);
    QPainter painter(&field);
    for (int cell = 0; cell < kColumns * kRows; ++cell) {
        const int tile = static_cast<unsigned char>(cells[cell]);
        painter.drawImage(QPoint(cell % kColumns * kCell, cell / kColumns * kCell), tiles,
                          QRect(tile * kCell, 0, kCell, kCell));
    }
    painter.end();
    return write_png(arguments[3], field) ? 0 : 1;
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
    if (mode == QLatin1String("encode")) return encode(arguments.mid(1));
    return 2;
}
