// The load window "Load Level Data", which reads pasted level code back into the field.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "level_document.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QHideEvent;
class QShowEvent;

namespace mazeplot {

class FrameBox;
class ProgressBar;

// The user pastes level code into its text box and clicks "Load"; the document's field and
// level label are read back from it.
class FrmLoad : public QDialog {
    Q_OBJECT

  public:
    using Yield = std::function<void()>;

    // A load clears the field of `document`'s current level, fills it and sets its label.
    explicit FrmLoad(LevelDocument& document, QWidget* parent = nullptr);

    // Replaces the call that processes pending events between the steps of a load
    // (QCoreApplication::processEvents() by default).
    void set_yield(Yield yield);

    // Puts `text` into the text box at the cursor, as a paste does.
    void paste_text(const QString& text);

    // True from the moment the window closes until it opens again.
    bool stop_loading() const { return stop_loading_; }
    // False from the moment the window closes until it opens again.
    bool is_open() const { return !stop_loading_; }

  protected:
    // Opening: an empty text box with the focus, stop_loading clear.
    void showEvent(QShowEvent* event) override;
    // Every way of closing the window ends here: it sets stop_loading.
    void hideEvent(QHideEvent* event) override;

  private:
    void build_controls();
    void cmdLoad_Click();
    void cmdClear_Click();
    // The load, started again from the text as it stands whenever a click on cmdLoad arrives
    // during one of its yields; ends with the window closed.
    void load();
    // How one pass of a load from the label to the last character it needs ended.
    enum class LoadEnd { Whole, Stopped, AskedAgain };
    // One load of the text as it stands; Stopped when the window closed during a yield (it is
    // then touched no more), AskedAgain when a click asked for the load to start again.
    LoadEnd load_once();
    // The text box's text with its line breaks as CR LF, refreshed after each change.
    const std::u16string& current_text();

    LevelDocument& document_;
    Yield yield_;
    bool stop_loading_ = false;
    // A load is going on; a click meanwhile asks for it to start again after its yield.
    bool loading_ = false;
    bool load_again_ = false;
    std::u16string text_;
    bool text_stale_ = true;

    QPlainTextEdit* Text1_ = nullptr;
    FrameBox* fraPleaseWait_ = nullptr;
    QLabel* Label1_ = nullptr;
    QLabel* Label3_ = nullptr;
    ProgressBar* ProgressBar1_ = nullptr;
    QPushButton* cmdLoad_ = nullptr;
    QPushButton* cmdClear_ = nullptr;
    QLabel* Label2_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
};

}  // namespace mazeplot
