/*
 * Shows a list of text lines in a read-only, unwrapped text box and writes them to a text file on
 * request. Goster builds the form, fills it and runs it modally. The text box is the only store of
 * the report: saving reads the lines back out of it, so the file holds what the window shows.
 */
#include "tracking/forms/FITSSonuc2.h"

#include "common/ApplicationExceptions.h"
#include "common/TextCodec.h"
#include "common/ToolsDialogs.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

TFITSSonuc2::TFITSSonuc2(QWidget *aOwner) : TFRepoForm(aOwner)
{
    setObjectName(QStringLiteral("FITSSonuc2"));
    setWindowTitle(QStringLiteral("ITS Sonuç"));
    auto *layout = new QVBoxLayout(this);
    FSonuc = new QTextEdit(this);
    FSonuc->setObjectName(QStringLiteral("redtSonuc"));
    FSonuc->setReadOnly(true);
    FSonuc->setLineWrapMode(QTextEdit::NoWrap);
    FSonuc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FSonuc->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(FSonuc, 1);
    auto *alt = new QHBoxLayout;
    FDosyaOlarakSakla = new QPushButton(QStringLiteral("Dosya Olarak Sakla"), this);
    FDosyaOlarakSakla->setObjectName(QStringLiteral("btnDosyaOlarakSakla"));
    FCikis = new QPushButton(QStringLiteral("Çıkış"), this);
    FCikis->setObjectName(QStringLiteral("btnCikis"));
    alt->addWidget(FDosyaOlarakSakla);
    alt->addStretch();
    alt->addWidget(FCikis);
    layout->addLayout(alt);
    connect(FDosyaOlarakSakla, &QPushButton::clicked, this, [this] {
        // A failed save ends here as a message, so the window and its text stay and the user can
        // pick another file.
        try {
            btnDosyaOlarakSaklaClick();
        } catch (const Exception &e) {
            Tools::MessageDialog(QStringLiteral("Hata"), e.Message());
        }
    });
    connect(FCikis, &QPushButton::clicked, this, [this] { CloseWindow(); });
    resize(800, 500);
}

void TFITSSonuc2::Goster(QWidget *aOwner, const QStringList &aSatirlar)
{
    auto form = CreateAndSetupForm<TFITSSonuc2>(aOwner);
    form->SetSatirlar(aSatirlar);
    TFRepoForm::Execute(std::move(form), fskModal);
}

void TFITSSonuc2::SetSatirlar(const QStringList &aSatirlar)
{
    FSonuc->clear();
    FSonuc->setPlainText(aSatirlar.join(QLatin1Char('\n')));
}

QStringList TFITSSonuc2::Satirlar() const
{
    const QString metin = FSonuc->toPlainText();
    // Splitting an empty text would give one empty line, so an empty box is turned into an empty
    // list instead.
    return metin.isEmpty() ? QStringList() : metin.split(QLatin1Char('\n'));
}

void TFITSSonuc2::btnDosyaOlarakSaklaClick()
{
    QString dosya;
    if (!Tools::SaveFileDialog(QStringLiteral("Dosya Olarak Sakla"), QString(), QStringLiteral("*.txt|*.txt"),
                               QStringLiteral("Txt"), dosya))
        return;
    const QStringList satirlar = Satirlar();
    // The last line is closed with a line break too: "a" and "b" become "a\r\nb\r\n", while an
    // empty list gives an empty file.
    const QByteArray metin =
        satirlar.isEmpty() ? QByteArray()
                           : TextCodec::toWindows1254(satirlar.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    QFile f(dosya);
    // A write that stores fewer bytes than asked counts as a failure, just like a file that cannot
    // be opened.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(metin) != metin.size())
        throw Exception(QStringLiteral("%1 dosyası yazılamadı: %2").arg(dosya, f.errorString()));
}
