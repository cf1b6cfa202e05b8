// The bytes of a QByteArray as the standard-C++ cores take them.
#pragma once

#include <QByteArray>
#include <cstddef>
#include <string_view>

namespace common {

// `bytes` as a view, valid while `bytes` lives unchanged.
inline std::string_view view_of(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

}  // namespace common
