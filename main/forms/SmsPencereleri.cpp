/*
 * Makes the SMS windows known by class name and adds two hooks: the account question asked before
 * sending and the login job for birthdays. Register() gathers every registration in one object
 * that its caller keeps. The account hook turns the answer of the account dialog into a
 * TSmsHesabi. The login job runs DogumGunleri(), which goes through the window launcher by class
 * name and so depends on the registration made here.
 */
#include "main/forms/SmsPencereleri.h"

#include "common/ToolsDialogs.h"
#include "data/AppManager.h"
#include "data/Kullanici.h"
#include "invoice/CariService.h"
#include "main/GirisIsleri.h"
#include "main/SmsGonderimi.h"
#include "main/forms/FGenelMesajGonderimi.h"
#include "main/forms/FIlaciBitecekHastalaraHatirlatma.h"
#include "main/forms/FMain.h"
#include "main/forms/FSmsGonderimRaporu.h"
#include "main/forms/WindowLauncher.h"
#include "prescription/HastaService.h"
#include "main/forms/FSmsSifre.h"
#include "main/forms/FSmsTanim.h"
#include "main/forms/FUrunKampanyaBilgileri.h"
#include "ui/FRepoForm.h"
#include "ui/FormResult.h"

#include <QApplication>

namespace {

const QString kBolum = QStringLiteral("hizmetler.smsgönderme");

} // namespace

THookRegistrations SmsPencereleri::Register()
{
    THookRegistrations r;
    r << PencereKaydet<TFSmsTanim>(QStringLiteral("TFSmsTanim"), kBolum);
    r << PencereKaydet<TFSmsSifre>(QStringLiteral("TFSmsSifre"), QString());
    r << PencereKaydet<TFGenelMesajGonderimi>(QStringLiteral("TFGenelMesajGonderimi"), kBolum);
    // The product campaign screen: a stock report screen that sends.
    r << PencereKaydet<TFUrunKampanyaBilgileri>(QStringLiteral("TFUrunKampanyaBilgileri"), kBolum);
    r << PencereKaydet<TFIlaciBitecekHastalaraHatirlatma>(QStringLiteral("TFIlaciBitecekHastalaraHatirlatma"), kBolum);
    // The delivery report, opened by the sending windows under their right.
    r << PencereKaydet<TFSmsGonderimRaporu>(QStringLiteral("TFSmsGonderimRaporu"), QString());
    // The account step of every sending window (the bulk window, the campaign screen).
    r << TSmsGonderimi::HesapSorucuHook.Install([]() -> std::optional<TSmsHesabi> {
        // The hook gets no owner, so the dialog goes over the active window. A missing result and
        // any answer other than Ok both end as nullopt.
        const std::shared_ptr<TFormResult> sonuc = TFRepoInput::Execute<TFSmsSifre>(QApplication::activeWindow(), true);
        if (!sonuc || sonuc->Result() != FormResultCode::Ok)
            return std::nullopt;
        return TSmsHesabi{sonuc->GetValue(QStringLiteral("SMS_User")).toString().trimmed(),
                          sonuc->GetValue(QStringLiteral("SMS_Pass")).toString().trimmed(),
                          sonuc->GetValue(QStringLiteral("SMS_Bayi")).toString()};
    });
    r << TGirisIsleri::Register(QStringLiteral("DogumGunleri"),
                                [](const TGirisOrtami &) { DogumGunleri(TFMain::FMain()); });
    return r;
}

void SmsPencereleri::DogumGunleri(QWidget *aOwner)
{
    const QDate bugun = QDate::currentDate();
    // One birthday in either group is enough: 0 patients and 2 accounts give 2, and the question
    // may be asked.
    const int sayi = THastaService().GetDoganHastaSayisi(bugun) + TCariService().GetDoganCariSayisi(bugun);
    TKullanici *kullanici = TAppManager::GetInstance().AktifKullanici();
    // The null test stands before the setting is read, so the job ends quietly without an active
    // user. A user without the setting counts as false and is not asked.
    if (sayi <= 0 || !kullanici || !kullanici->GetAyarAsBoolean(QStringLiteral("TFKullanici.DogumGunuHatirlat"), false))
        return;
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QStringLiteral("Doğum günü bugün olan hastalara sms göndermek istiyor musunuz?"),
                                   mbYes))
        return;
    // Kind stays Other, so the launcher creates the window through the registry. The date is the
    // one counted above, even if midnight passes while the question is open.
    TWindowLaunch pencere;
    pencere.ClassName = QStringLiteral("TFGenelMesajGonderimi");
    pencere.Owner = aOwner;
    pencere.Parameters = {{QStringLiteral("InitialBirthDay"), bugun}};
    pencere.Open();
}
