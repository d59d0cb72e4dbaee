#include "common/widgets/ProgressForms.h"

#include "common/ToolsDialogs.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTextStream>
#include <QVBoxLayout>

namespace {

QFont tahoma(bool bold = false)
{
    QFont f(QStringLiteral("Tahoma"));
    f.setBold(bold);
    return f;
}

QLabel *boldLabel(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setFont(tahoma(true));
    return l;
}

void processPending() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

} // namespace

// --- TFProgress ------------------------------------------------------------

TFProgress::TFProgress(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("İlerleme Durumu"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint);
    setFont(tahoma());
    auto *layout = new QVBoxLayout(this);
    lblInfo = new QLabel(QStringLiteral("İşlem hakkında bilgi........................"), this);
    lblAciklama = new QLabel(QStringLiteral("Açıklama"), this);
    lblStok = new QLabel(QStringLiteral("Aktarılan Stok"), this);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setTextVisible(true);
    ProgressBar->setRange(0, 50);
    btnAbort = new QPushButton(QStringLiteral("İşlemi Durdur"), this);
    layout->addWidget(lblInfo);
    layout->addWidget(lblAciklama);
    layout->addWidget(lblStok);
    layout->addWidget(ProgressBar);
    layout->addWidget(btnAbort, 0, Qt::AlignHCenter);
    connect(btnAbort, &QPushButton::clicked, this, [this] { AbortProcess = true; });
}

void TFProgress::keyPressEvent(QKeyEvent *event)
{
    // Escape would hide the window while the operation still runs.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

void TFProgress::showCounter()
{
    lblStok->setText(QStringLiteral("%1 / %2").arg(ProgressBar->value()).arg(ProgressBar->maximum()));
}

void TFProgress::IncProgress(const QString &Aciklama)
{
    ProgressBar->setValue(ProgressBar->value() + 1);
    lblAciklama->setText(Aciklama);
    processPending();
}

void TFProgress::UpdateProgress(int APosition, const QString &Aciklama)
{
    ProgressBar->setValue(APosition);
    showCounter();
    lblAciklama->setText(Aciklama);
    processPending();
}

std::unique_ptr<TFProgress> CreateProgress(int aMax, const QString &aInfo, const QString &aCaption,
                                           bool aAbortVisible, bool aMarquee)
{
    auto f = std::make_unique<TFProgress>();
    f->AbortProcess = false;
    f->btnAbort->setVisible(aAbortVisible);
    if (aMarquee) {
        // A busy bar: no range, no counter.
        f->ProgressBar->setRange(0, 0);
        f->lblStok->setVisible(false);
        f->lblAciklama->setVisible(false);
    } else {
        f->ProgressBar->setRange(0, std::max(aMax, 0));
        f->ProgressBar->setValue(0);
    }
    if (!aCaption.isEmpty())
        f->setWindowTitle(aCaption);
    if (!aInfo.isEmpty())
        f->lblInfo->setText(aInfo);
    if (aMax > 0) {
        f->show();
        processPending();
    }
    return f;
}

// --- TFWaiting -------------------------------------------------------------

QPointer<TFWaiting> TFWaiting::s_current;

namespace {
const std::function<bool()> &serviceModeQuery()
{
    return *TFWaiting::ServiceModeQuery;
}
} // namespace

TFWaiting::TFWaiting(QWidget *aOwner) : QDialog(aOwner)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Bekliyor..."));
    // No close box: the window ends through its buttons or the operation.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setFont(tahoma());
    auto *layout = new QVBoxLayout(this);
    lblMessage = boldLabel(QStringLiteral(". . ."), this);
    pbWaiting = new QProgressBar(this);
    pbWaiting->setRange(0, 100);
    LblPosition = boldLabel(QStringLiteral("0"), this);
    lblEqual = boldLabel(QStringLiteral(" --> "), this);
    LblMax = boldLabel(QStringLiteral("0"), this);
    btnOk = new QPushButton(QStringLiteral("Tamam"), this);
    btnCancel = new QPushButton(QStringLiteral("Vazgeç"), this);
    btnCancel->setVisible(false);
    auto *counter = new QHBoxLayout;
    counter->addWidget(LblPosition);
    counter->addWidget(lblEqual);
    counter->addWidget(LblMax);
    counter->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addWidget(lblMessage);
    layout->addWidget(pbWaiting);
    layout->addLayout(counter);
    layout->addLayout(buttons);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::close);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::close);
}

void TFWaiting::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && !btnOk->isEnabled())
        return;
    QDialog::keyPressEvent(event);
}

TFWaiting *TFWaiting::Current() { return s_current.data(); }

void TFWaiting::Execute(QWidget *aOwner, int aMax, bool isVisible)
{
    auto *w = new TFWaiting(aOwner); // frees itself when closed
    if (s_current)
        s_current->close();
    s_current = w;
    w->btnOk->setEnabled(false);
    const auto &query = serviceModeQuery();
    w->btnCancel->setVisible(query && query());
    w->LblPosition->setVisible(isVisible);
    w->lblEqual->setVisible(isVisible);
    w->LblMax->setVisible(isVisible);
    w->pbWaiting->setMaximum(aMax);
    w->LblMax->setText(QString::number(aMax));
    w->show();
    processPending();
}

void TFWaiting::SetMessage(const QString &aMessage, double aPosition)
{
    TFWaiting *w = Current();
    if (!w)
        return;
    w->lblMessage->setText(aMessage);
    w->pbWaiting->setValue(static_cast<int>(aPosition));
    w->LblPosition->setText(QString::number(aPosition, 'f', aPosition == static_cast<int>(aPosition) ? 0 : 2));
    processPending();
}

void TFWaiting::Finished()
{
    TFWaiting *w = Current();
    if (!w)
        return;
    w->lblMessage->setText(QStringLiteral("Tamamlandı!"));
    w->pbWaiting->setValue(w->pbWaiting->maximum());
    w->LblPosition->setText(QString::number(w->pbWaiting->maximum()));
    w->btnOk->setEnabled(true);
    w->btnOk->setFocus();
}

void TFWaiting::FClose()
{
    if (TFWaiting *w = Current())
        w->close();
}

// --- TFWaitUnit ------------------------------------------------------------

TFWaitUnit::TFWaitUnit(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("İlerleme Durumu"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint);
    setFont(tahoma());
    auto *layout = new QVBoxLayout(this);
    cxLabel1 = new QLabel(QStringLiteral("Lütfen Bekleyiniz..."), this);
    lblAciklama = new QLabel(QStringLiteral("Lütfen Bekleyiniz..."), this);
    btnAbort = new QPushButton(QStringLiteral("İşlemi Durdur"), this);
    btnAbort->setVisible(false);
    layout->addWidget(cxLabel1);
    layout->addWidget(lblAciklama);
    layout->addWidget(btnAbort, 0, Qt::AlignHCenter);
    connect(btnAbort, &QPushButton::clicked, this, [this] {
        AbortProcess = true;
        reject();
    });
}

std::unique_ptr<TFWaitUnit> ShowWaitForm(const QString &aText)
{
    auto f = std::make_unique<TFWaitUnit>();
    f->lblAciklama->setText(aText);
    f->AbortProcess = false;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        f->move(screen->availableGeometry().center() - f->rect().center());
    f->show();
    processPending();
    return f;
}

// --- TFNotView -------------------------------------------------------------

TFNotView::TFNotView(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Açıklama"));
    auto *layout = new QVBoxLayout(this);
    Notlar = new QPlainTextEdit(this);
    QFont f = tahoma(true);
    f.setPointSize(9);
    Notlar->setFont(f);
    cxButton1 = new QPushButton(QStringLiteral("Dosya Olarak Sakla"), this);
    cxButton2 = new QPushButton(QStringLiteral("Çıkış"), this);
    auto *bar = new QHBoxLayout;
    bar->addWidget(cxButton1);
    bar->addStretch();
    bar->addWidget(cxButton2);
    layout->addWidget(Notlar);
    layout->addLayout(bar);
    connect(cxButton1, &QPushButton::clicked, this, &TFNotView::saveAsFile);
    connect(cxButton2, &QPushButton::clicked, this, &QDialog::accept);
}

QString TFNotView::TextFileName(const QString &chosen)
{
    return chosen.contains(QStringLiteral(".txt")) ? chosen : chosen + QStringLiteral(".txt");
}

bool TFNotView::SaveToFile(const QString &fileName) const
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    file.write(Notlar->toPlainText().toUtf8());
    return file.error() == QFileDevice::NoError;
}

void TFNotView::saveAsFile()
{
    QString chosen;
    if (!Tools::SaveFileDialog(QStringLiteral("Dosya Olarak Sakla"), QString(),
                               QStringLiteral("Text Dosyalar (*.txt)|*.TXT"), QString(), chosen)
        || chosen.isEmpty())
        return;
    const QString name = TextFileName(chosen);
    if (!SaveToFile(name))
        Tools::MessageDialog(QStringLiteral("Hata"), QStringLiteral("Dosya yazılamadı: %1").arg(name));
}
