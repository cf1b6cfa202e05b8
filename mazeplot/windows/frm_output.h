// The output window "The Level Code", which a generator run writes into.
#pragma once

#include <QString>
#include <QWidget>
#include <string_view>

class QCloseEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace mazeplot {

class FrameBox;
class ProgressBar;

// Receives the level code while it is written, shows the progress, lets the user cut the
// text, and stops a run when it is closed.
class FrmOutput : public QWidget {
    Q_OBJECT

  public:
    // A top-level window without an owner; it destroys itself, text and all, when closed.
    FrmOutput();

    // True from its making until it closes; a closed window takes no further run.
    bool is_open() const { return !closed_; }
    // Starts a run of `steps` steps: the window shown, raised and active, Cut disabled, the
    // progress at 0, the frame "Please wait!" shown, and `text` (CR LF line breaks) in place of
    // whatever the box held.
    void begin_run(int steps, std::string_view text);
    // One step of the progress; it never passes the end of the run.
    void step();
    // Ends a run: `text` in the box, the progress at its end, the frame hidden, Cut enabled.
    void finish_run(std::string_view text);
    // The text of Text1 as it stands, with CR LF line breaks.
    QString text() const;

  signals:
    // Every close, whichever way it comes, announces itself here before the window goes.
    void unloaded();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void build_controls();
    void cmdCut_Click();

    bool closed_ = false;
    QPlainTextEdit* Text1_ = nullptr;
    FrameBox* fraPleaseWait_ = nullptr;
    QLabel* Label1_ = nullptr;
    QLabel* Label3_ = nullptr;
    ProgressBar* ProgressBar1_ = nullptr;
    QPushButton* cmdCut_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    QLabel* Label2_ = nullptr;
};

}  // namespace mazeplot
