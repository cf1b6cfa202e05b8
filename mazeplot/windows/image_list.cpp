#include "image_list.h"

#include <QString>
#include <string_view>

// The pictures live in a static library, whose resources are registered only on request.
static void register_cell_pictures() { Q_INIT_RESOURCE(pictures); }

namespace mazeplot {

namespace {

constexpr Kind kKinds[] = {Kind::Empty, Kind::Apple, Kind::Mine, Kind::Stone, Kind::Head};

}  // namespace

ImageList::ImageList() {
    register_cell_pictures();
    for (Kind kind : kKinds) {
        const std::string_view key = picture_key(kind);
        const QString path =
            QStringLiteral(":/cells/%1.xpm")
                .arg(QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size())));
        pictures_[static_cast<std::size_t>(kind)].load(path);
    }
}

const QPixmap& ImageList::picture(Kind kind) const {
    return pictures_[static_cast<std::size_t>(kind)];
}

}  // namespace mazeplot
