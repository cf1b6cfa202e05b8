// Files dropped on a window and its controls.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QMimeData;
class QWidget;

namespace mazeplot {

// A drag that carries one local file is taken by the window and its controls alike, rather
// than by a text box that would paste the file's name; one that carries several local files is
// refused by them all.

class FileDrop : public QObject {
  public:
    // Calls `on_drop` with the path of each local file dropped on `window` or on any of the
    // controls it holds now, once the drop is over (the call may show a message). Drags of
    // several local files are refused; drags of anything else go on to the controls as before.
    // Without `on_drop` the window opens nothing and refuses a drag of one local file too.
    FileDrop(QWidget& window, std::function<void(const QString& path)> on_drop);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool refused(const QMimeData* data) const;

    std::function<void(const QString& path)> on_drop_;
};

// The local file that a drag carries, or an empty text when it carries none or several.
QString dropped_file(const QMimeData* data);

}  // namespace mazeplot
