/*
 * Runs the group-chat window: a read-only rich-text history, a short input and a send button.
 * Typed text leaves through the replaceable FSender, and the input is cleared only when that
 * reports success; the sent line is not added here but appears once AddMessage is called for it.
 * The history is loaded from the workstation's HTML file in the constructor and written back on
 * closing and on destruction. SetConnectionState switches history, input and button together,
 * while FLastUser remembers whose header stands last in the history.
 */
#include "main/forms/FUserChat.h"

#include "common/ToolsSettings.h"
#include "common/ToolsVersion.h"
#include "data/KullaniciService.h"
#include "main/forms/MainChat.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// The sender's colour; black when the user or the setting is missing, or the
// users cannot be read.
QColor SenderColor(const QString &aUserName)
{
    try {
        TKullaniciService service;
        // The user is read while the service is alive and only a colour value leaves the block. A
        // missing setting gives 0; QColor::fromRgb ignores the alpha bits, so 0 becomes opaque
        // black and not transparent.
        if (TKullanici *k = service.GetByKod(aUserName))
            return QColor::fromRgb(QRgb(k->GetAyarAsInteger(QStringLiteral("TFKullanici.MessageColor"), 0)));
    } catch (const std::exception &e) {
        qWarning().noquote() << "Sohbet: kullanıcının rengi okunamadı:" << e.what();
    }
    return Qt::black;
}

} // namespace

TFUserChat::TFUserChat(QWidget *aOwner) : TFRepoForm(aOwner)
{
    setWindowTitle(QStringLiteral("Toplu Mesaj Gönderimi"));
    setObjectName(QStringLiteral("FUserChat"));
    auto *layout = new QVBoxLayout(this);
    FWarning = new QLabel(QStringLiteral("Sunucu Bağlantısı Yok!"), this);
    FWarning->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    FWarning->setAlignment(Qt::AlignCenter);
    FWarning->hide();
    layout->addWidget(FWarning);
    FHistory = new QTextEdit(this);
    FHistory->setReadOnly(true);
    FHistory->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FHistory->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FHistory->setLineWrapMode(QTextEdit::NoWrap);
    layout->addWidget(FHistory, 1);
    auto *bottom = new QHBoxLayout;
    FInput = new QPlainTextEdit(this);
    FInput->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FInput->setMaximumHeight(70);
    // Lets eventFilter see Enter before the edit turns it into a line break.
    FInput->installEventFilter(this);
    bottom->addWidget(FInput, 1);
    FGonder = new QPushButton(QStringLiteral("Gönder"), this);
    connect(FGonder, &QPushButton::clicked, this, &TFUserChat::Gonder);
    bottom->addWidget(FGonder);
    layout->addLayout(bottom);
    resize(600, 450);

    FFlashTimer.setInterval(1000);
    connect(&FFlashTimer, &QTimer::timeout, this, &TFUserChat::FlashTick);
    // AddMessage gives the focus to the history; the text change it then makes comes here and
    // hands the focus back to the input, so typing can go on. A disabled input or a hidden window
    // is left alone.
    connect(FHistory, &QTextEdit::textChanged, this, [this] {
        if (isVisible() && FInput->isEnabled())
            FInput->setFocus();
    });
    // The chat client is looked up at each send and not captured, so the window also works when
    // the client is made later or is already gone; then the send just reports false.
    FSender = [](const QString &aText) { return TMainChat::Instance() && TMainChat::Instance()->Send(aText); };
    // Once, at creation: lines that arrive before the window is first shown stay.
    LoadMessages();
}

TFUserChat::~TFUserChat()
{
    // Lines that came in while the window stayed hidden are kept too.
    SaveMessages();
}

std::unique_ptr<TFUserChat> TFUserChat::CreateAndShow(QWidget *aOwner, const QVariantList &aPropNamesAndValues)
{
    auto form = CreateAndSetupForm<TFUserChat>(nullptr, aPropNamesAndValues);
    Q_UNUSED(aOwner); // a top-level window of its own, never an MDI child
    return form;
}

QString TFUserChat::HistoryFileName()
{
    QString computer;
    try {
        // When the name cannot be read it stays empty, and HistoryFileNameFor turns that into "_".
        computer = Tools::GetComputerName();
    } catch (const std::exception &) {
    }
    return HistoryFileNameFor(computer);
}

QString TFUserChat::HistoryFileNameFor(const QString &aComputerName)
{
    QString computer = aComputerName;
    // Keeps path separators and other special characters out of the file name: "KASA 1" gives
    // GroupMessages_KASA_1.html.
    computer.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
    if (computer.isEmpty())
        computer = QStringLiteral("_");
    return Tools::GetProgramDataPath() + QStringLiteral("GroupMessages_%1.html").arg(computer);
}

void TFUserChat::AddMessage(const QString &aUserName, const QString &aMessage)
{
    const QColor color = SenderColor(aUserName);
    FHistory->setFocus();
    QTextCursor cursor = FHistory->textCursor();
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // Read before anything is inserted: the first header of an empty document uses the block
    // already there, later headers open a new one.
    const bool empty = FHistory->document()->isEmpty();
    // Lines from A, A, B give header A, two lines, header B, one line.
    if (aUserName != FLastUser) {
        FLastUser = aUserName;
        QTextCharFormat header = bold;
        header.setForeground(Qt::white);
        header.setBackground(Qt::darkGray); // white on the history's white would not show
        if (!empty)
            cursor.insertBlock();
        cursor.insertText(aUserName + QStringLiteral(":  ") +
                              QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat),
                          header);
        cursor.insertBlock();
    } else {
        cursor.insertBlock();
    }
    QTextCharFormat line = bold;
    line.setForeground(color);
    cursor.insertText(QStringLiteral("   ") + aMessage, line);
    // The text went in through a copy of the cursor; setting it back puts the view's own cursor at
    // the end, which is what ensureCursorVisible scrolls to.
    FHistory->setTextCursor(cursor);
    FHistory->ensureCursorVisible();
}

void TFUserChat::SetConnectionState(bool aIsConnected)
{
    FHistory->setEnabled(aIsConnected);
    FInput->setEnabled(aIsConnected);
    FGonder->setEnabled(aIsConnected);
    FWarning->setVisible(!aIsConnected);
}

void TFUserChat::LoadMessages()
{
    QFile file(HistoryFileName());
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "Sohbet geçmişi okunamadı:" << file.errorString();
        return;
    }
    FHistory->setHtml(QString::fromUtf8(file.readAll()));
    // The next line gets a header with its own time, even when the same user also wrote the last
    // stored line.
    FLastUser.clear();
}

void TFUserChat::SaveMessages()
{
    // QSaveFile does not create missing folders.
    QDir().mkpath(QFileInfo(HistoryFileName()).absolutePath());
    // The text goes to a temporary file that replaces the old history only at commit(), so a
    // failed write keeps the previous file.
    QSaveFile file(HistoryFileName());
    if (!file.open(QIODevice::WriteOnly) || file.write(FHistory->toHtml().toUtf8()) < 0 || !file.commit())
        qWarning().noquote() << "Sohbet geçmişi yazılamadı:" << file.errorString();
}

void TFUserChat::SetFlashing(bool aEnabled)
{
    if (aEnabled)
        FFlashTimer.start();
    else
        FFlashTimer.stop();
}

void TFUserChat::FlashTick()
{
    if (!isActiveWindow()) {
        QApplication::alert(this, 1000);
        // Set by the tick and not by SetFlashing, so Flashing() turns true a timer interval after
        // the start at the earliest.
        FFlashing = true;
    } else if (FFlashing) {
        FFlashing = false;
    }
}

void TFUserChat::changeEvent(QEvent *aEvent)
{
    // Brought to the front: the flashing ends.
    if (aEvent->type() == QEvent::ActivationChange && isActiveWindow() && FFlashing) {
        FFlashing = false;
        FFlashTimer.stop();
    }
    TFRepoForm::changeEvent(aEvent);
}

void TFUserChat::showEvent(QShowEvent *aEvent)
{
    TFRepoForm::showEvent(aEvent);
    TMainChat *chat = TMainChat::Instance();
    // Asked anew at each show; without a chat instance the window counts as disconnected and shows
    // its warning.
    SetConnectionState(chat && chat->IsReady());
    if (FInput->isEnabled())
        FInput->setFocus();
}

void TFUserChat::closeEvent(QCloseEvent *aEvent)
{
    TFRepoForm::closeEvent(aEvent);
    SaveMessages();
}

bool TFUserChat::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    // Enter sends; the input takes no line breaks.
    if (aWatched == FInput && aEvent->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(aEvent);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Gonder();
            // Swallows the key, so the edit never inserts the break. Modifiers are not looked at:
            // Shift+Enter sends too.
            return true;
        }
    }
    return TFRepoForm::eventFilter(aWatched, aEvent);
}

void TFUserChat::Gonder()
{
    const QString text = FInput->toPlainText();
    if (text.trimmed().isEmpty())
        return;
    // The text goes out as typed, since trimming serves only the blank test. After a failed send
    // it stays in the input for another try.
    if (FSender && FSender(text))
        FInput->clear();
}
