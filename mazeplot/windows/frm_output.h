// The output window "The Level Code": it receives the level code while it is written, shows the
// progress, lets the user cut the text, and stops a run when it is closed.
#pragma once

#include <QString>
#include <QWidget>
#include <string_view>

class QCloseEvent;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace mazeplot {

class FrameBox;

class FrmOutput : public QWidget {
    Q_OBJECT

  public:
    // A top-level window without an owner; it destroys itself, text and all, when closed.
    FrmOutput();

    // The text of Text1 with every line break as CR LF.
    QString text() const;
    // Replaces the whole text; CR LF in `text` breaks the line.
    void set_text(std::string_view text);
    // Appends at the end of the text, whatever the cursor or the selection.
    void append_text(std::string_view text);

    // The controls, which the generator in the main window drives as a run goes on.
    QPlainTextEdit* Text1;
    FrameBox* fraPleaseWait;
    QLabel* Label1;
    QLabel* Label3;
    QProgressBar* ProgressBar1;
    QPushButton* cmdCut;
    QPushButton* cmdClose;
    QLabel* Label2;

  signals:
    // Every close, whichever way it comes, announces itself here before the window goes.
    void unloaded();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void on_cmdCut_clicked();
};

}  // namespace mazeplot
