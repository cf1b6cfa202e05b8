/*
 * Joins the table format to the disk: bytes pass from read_regular_file to read_table_file, and
 * from write_table_file to save_file. A fault at either stage of a read becomes one message that
 * names the path, and rows and stamp are filled in only when both stages succeed.
 */
#include "table_storage.h"

#include <string>
#include <string_view>

#include "common/files/file_name.h"
#include "common/files/regular_file.h"
#include "common/files/safe_save.h"
#include "table_file.h"

namespace pixdeck {

namespace {

constexpr QStringView kReading = u"read the colour code table";

}  // namespace

TableFileRead read_table_at(const QString& path) {
    TableFileRead result;
    const common::FileRead file = common::read_regular_file(path, kMaxTableFileBytes);
    if (!file.ok()) {
        result.missing = file.missing;
        result.error = common::file_message(
            kReading, path,
            file.fault == common::ReadFault::TooLarge
                ? QStringLiteral("it is larger than %1 MB, far more than a table of "
                                 "%2 rows needs")
                      .arg(kMaxTableFileBytes / (1024 * 1024))
                      .arg(kMaxRows)
                : file.cause);
        return result;
    }
    // The view is valid only while file lives; the rows hold their own copies of the texts, so
    // they outlast it.
    TableFileContent content =
        read_table_file(std::string_view(file.bytes.constData(), file.bytes.size()));
    if (!content.ok()) {
        result.error = common::file_message(kReading, path, QString::fromStdString(content.error));
        return result;
    }
    result.rows = std::move(content.rows);
    // This stamp comes from the read itself, so a change made to the path afterwards is not taken
    // for what rows holds.
    result.stamp = file.stamp;
    return result;
}

TableFileWrite write_table_at(const QString& path, const std::vector<TableRow>& rows) {
    TableFileWrite result;
    const common::FileSave saved =
        common::save_file(path, write_table_file(rows), common::SpecialOutput::Refuse);
    if (!saved.ok()) {
        result.error = common::save_message(saved, path, u"the colour code table");
        return result;
    }
    // The save must come first, because the stamp describes the file now at path.
    result.stamp = common::stamp_file(path, kMaxTableFileBytes);
    return result;
}

}  // namespace pixdeck
