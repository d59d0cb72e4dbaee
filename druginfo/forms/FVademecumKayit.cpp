/*
 * Registers a pharmacy from a form that is filled from the stored pharmacy parameters on the first
 * show. A click on the register button gathers the fields into one record, has it validated and
 * only then sends it. A validation message, an exception and an error in the answer each end in a
 * message box, with the window left open and the typed text kept. Success shows the subscription's
 * end date and closes the window.
 */
#include "druginfo/forms/FVademecumKayit.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "druginfo/VademecumIsleri.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFVademecumKayit::TFVademecumKayit(QWidget *aOwner) : TFRepoForm(aOwner)
{
    setWindowTitle(QStringLiteral("Vademecum Kayıt"));
    auto *ana = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    // The edit is taken as a reference to the pointer, so the call sets the form's own member as
    // well as adding the labelled row.
    auto metin = [&](QLineEdit *&aEdit, const char *aAd, const QString &aEtiket) {
        aEdit = new QLineEdit(this);
        aEdit->setObjectName(QString::fromLatin1(aAd));
        f->addRow(aEtiket, aEdit);
    };
    metin(edtGLN, "edtGLN", QStringLiteral("GLN Numarası"));
    metin(edtEczaneAdi, "edtEczaneAdi", QStringLiteral("Eczane Adı"));
    metin(edtEczaciAdi, "edtEczaciAdi", QStringLiteral("Eczacı Adı"));
    metin(edtEczaciSoyadi, "edtEczaciSoyadi", QStringLiteral("Eczacı Soyadı"));
    metin(edtTelefon1, "edtTelefon1", QStringLiteral("Telefon 1"));
    // A literal 0, then 3 + 3 + 4 digits; the second phone's first digit is free.
    edtTelefon1->setInputMask(QStringLiteral("(\\0-999) 999-9999;_"));
    metin(edtTelefon2, "edtTelefon2", QStringLiteral("Telefon 2"));
    edtTelefon2->setInputMask(QStringLiteral("(9-999) 999-9999;_"));
    metin(edtEPosta, "edtEPosta", QStringLiteral("E-Posta"));
    memoAdres = new QPlainTextEdit(this);
    memoAdres->setObjectName(QStringLiteral("memoAdres"));
    memoAdres->setFixedHeight(70);
    f->addRow(QStringLiteral("Adres"), memoAdres);
    ana->addLayout(f);
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    btnKayitOl = new QPushButton(QStringLiteral("Kayıt Ol"), this);
    btnKayitOl->setObjectName(QStringLiteral("btnKayıtOl"));
    btnIptal = new QPushButton(QStringLiteral("Kapat"), this);
    btnIptal->setObjectName(QStringLiteral("btnIptal"));
    dugmeler->addWidget(btnKayitOl);
    dugmeler->addWidget(btnIptal);
    ana->addLayout(dugmeler);
    connect(btnKayitOl, &QPushButton::clicked, this, [this] { btnKayitOlClick(); });
    connect(btnIptal, &QPushButton::clicked, this, [this] { CloseWindow(); });
    // Runs last because the size hint depends on the rows and buttons added above. The width is at
    // least 460 and the height is the layout's own: a hint of 380 x 420 becomes 460 x 420.
    setFixedSize(sizeHint().expandedTo(QSize(460, 0)));
}

void TFVademecumKayit::showEvent(QShowEvent *aEvent)
{
    TFRepoForm::showEvent(aEvent);
    // A later show must not overwrite what the user has typed since the first one.
    if (FDolduruldu)
        return;
    FDolduruldu = true;
    // Without loaded parameters the fields stay empty and the form can be filled in by hand.
    if (const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri()) {
        edtGLN->setText(p->GLN);
        edtEczaneAdi->setText(p->EczaneAdi);
        edtEczaciAdi->setText(p->EczaciAdi);
        edtEczaciSoyadi->setText(p->EczaciSoyadi);
        // The mask supplies the punctuation, so plain digits fall into place: 05321234567 appears
        // as (0-532) 123-4567.
        edtTelefon1->setText(p->Telefon1);
        edtTelefon2->setText(p->Telefon2);
        edtEPosta->setText(p->EMail);
        memoAdres->setPlainText(p->Adres1);
    }
    edtGLN->setFocus();
}

void TFVademecumKayit::btnKayitOlClick()
{
    VademecumIsleri::TEczaneKaydi k;
    k.GLN = edtGLN->text();
    k.EczaneAdi = edtEczaneAdi->text();
    k.EczaciAdi = edtEczaciAdi->text();
    k.EczaciSoyadi = edtEczaciSoyadi->text();
    k.EPosta = edtEPosta->text();
    // A mask edit shows its literals even when nothing was typed.
    k.Telefon1 = edtTelefon1->displayText();
    k.Telefon2 = edtTelefon2->text();
    k.Adres = memoAdres->toPlainText();
    // An empty string means the record is acceptable; any other text is the message to show, and
    // nothing is sent.
    if (const QString h = VademecumIsleri::KayitHatasi(k); !h.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Hata"), h);
        return;
    }
    // Declared outside the try block because the answer is read after it; the catch returns, so an
    // unfilled answer is never used.
    TEczEkleJsonDto r;
    try {
        r = VademecumIsleri::EczaneKaydet(k);
    } catch (const Exception &e) {
        Tools::MessageDialog(QStringLiteral("Hata"), e.Message());
        return;
    }
    // A refusal can also arrive as a normal answer without an exception, so this is tested before
    // the end date is read.
    if (r.Error) {
        Tools::MessageDialog(QStringLiteral("Kayıt Başarısız!"),
                             QStringLiteral("Code : ") + r.Error->Code + QStringLiteral("\r\nMessages : ") + r.Error->Messages);
        return;
    }
    // The date is written day first on a 24-hour clock, for example 05.03.2025 14:07:09.
    Tools::MessageDialog(QStringLiteral("Kayıt Tamamlandı."),
                         QStringLiteral("\r\nAbonelik Bitiş Tarihi : ")
                             + QLocale(QLocale::Turkish, QLocale::Turkey).toString(r.SubscriptionEndDate, QStringLiteral("dd.MM.yyyy HH:mm:ss")));
    CloseWindow();
}
