#include "main/forms/FSmsSifre.h"

#include "data/AppManager.h"
#include "data/ProgramParametreleri.h"
#include "ui/Norvik_Edits.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFSmsSifre::TFSmsSifre(QWidget *aOwner) : TFRepoInput(aOwner)
{
    setObjectName(QStringLiteral("FSmsSifre"));
    setWindowTitle(QStringLiteral("SMS Hesap Bilgileri"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    const auto alan = [this, form](const char *aAd, const QString &aBaslik) {
        auto *edit = new TNorvik_cxTextEdit(this);
        edit->setObjectName(QString::fromLatin1(aAd));
        edit->setMaxLength(100);
        auto *etiket = new QLabel(aBaslik, this);
        form->addRow(etiket, edit);
        return std::pair{edit, etiket};
    };
    edtKullaniciAdi = alan("edtKullaniciAdi", QStringLiteral("Kullanıcı Adı")).first;
    edtSifre = alan("edtSifre", QStringLiteral("Şifresi")).first;
    edtSifre->setEchoMode(QLineEdit::Password);
    std::tie(edtBayiKodu, lblBayiKodu) = alan("edtBayiKodu", QStringLiteral("Bayi Kodu"));
    layout->addLayout(form);
    layout->addLayout(TamamVazgecSatiri([this] { TamamClick(); }, btnTamam, btnVazgec));
    connect(btnVazgec, &QPushButton::clicked, this, [this] { FormResult()->SetResult(FormResultCode::Cancel); });
}

void TFSmsSifre::showEvent(QShowEvent *aEvent)
{
    TFRepoInput::showEvent(aEvent);
    if (FShown)
        return;
    FShown = true;
    TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleri();
    const TSMSFirma *hesap = p ? p->GetSmsFirma(p->SMS_FirmaID) : nullptr;
    if (hesap) {
        edtKullaniciAdi->setText(hesap->KullaniciAdi);
        edtSifre->setText(hesap->KullaniciSifresi);
        edtBayiKodu->setText(hesap->BayiKodu);
    }
    edtBayiKodu->setVisible(!hesap);
    lblBayiKodu->setVisible(!hesap);
    edtKullaniciAdi->setFocus();
}

void TFSmsSifre::TamamClick()
{
    FormResult()->SetResult(FormResultCode::Ok);
    FormResult()->SetValue(QStringLiteral("SMS_User"), edtKullaniciAdi->text());
    FormResult()->SetValue(QStringLiteral("SMS_Pass"), edtSifre->text());
    FormResult()->SetValue(QStringLiteral("SMS_Bayi"), edtBayiKodu->text());
    SetModalResult(FormResultCode::Ok);
}
