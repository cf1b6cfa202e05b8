#include "frm_output.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextCursor>

#include "code_box.h"
#include "escape_key.h"
#include "fonts.h"
#include "frame_box.h"
#include "progress_bar.h"

namespace mazeplot {

namespace {

// The text box keeps one line break character; the text it stands for breaks lines with CR LF.
QString box_form(std::string_view text) {
    QString form = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    form.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return form;
}

QLabel* centred_label(const QString& text, const QString& name, QWidget* parent, QRect place) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(place);
    return label;
}

QPushButton* button(const QString& text, const QString& name, QWidget* parent, QRect place) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(place);
    return b;
}

}  // namespace

FrmOutput::FrmOutput() : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("frmOutput"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("The Level Code"));
    resize(519, 307);
    setFont(sans_serif(8));

    Text1 = make_code_box(this, QRect(1, 3, 515, 265));

    fraPleaseWait = new FrameBox(QString(), this);
    fraPleaseWait->setObjectName(QStringLiteral("fraPleaseWait"));
    fraPleaseWait->setGeometry(109, 54, 289, 110);
    give_text_box_colours(*fraPleaseWait);

    Label1 = centred_label(QStringLiteral("Please wait!"), QStringLiteral("Label1"), fraPleaseWait,
                           QRect(2, 13, 284, 36));
    Label1->setFont(sans_serif(18, true));
    Label3 = centred_label(QStringLiteral("Generating Level Code..."), QStringLiteral("Label3"),
                           fraPleaseWait, QRect(5, 55, 274, 17));
    ProgressBar1 = new ProgressBar(fraPleaseWait);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(23, 79, 246, 22);

    cmdCut = button(QStringLiteral("Cut"), QStringLiteral("cmdCut"), this, QRect(3, 278, 62, 23));
    cmdClose =
        button(QStringLiteral("Close"), QStringLiteral("cmdClose"), this, QRect(454, 278, 62, 23));
    Label2 = new QLabel(
        QStringLiteral(
            "insert this code into LEVEL_SEG segment. Segment size cannot be over ~65kb!"),
        this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(112, 273, 290, 34);
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    setTabOrder(Text1, cmdCut);
    setTabOrder(cmdCut, cmdClose);
    Text1->setFocus();

    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdCut, &QPushButton::clicked, this, &FrmOutput::on_cmdCut_clicked);
    new EscapeKey(*this, [this] { close(); });
}

QString FrmOutput::text() const {
    QString text = Text1->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return text;
}

void FrmOutput::set_text(std::string_view text) { Text1->setPlainText(box_form(text)); }

void FrmOutput::append_text(std::string_view text) {
    QTextCursor end(Text1->document());
    end.movePosition(QTextCursor::End);
    end.insertText(box_form(text));
}

void FrmOutput::closeEvent(QCloseEvent* event) {
    emit unloaded();
    event->accept();
}

void FrmOutput::on_cmdCut_clicked() {
    QGuiApplication::clipboard()->setText(text());
    Text1->clear();
}

}  // namespace mazeplot
