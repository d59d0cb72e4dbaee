/*
 * Opens the e-archive portal, brings it to its invoice page and types in the invoice handed over
 * by KaydiAl. The first show loads the login page, and the first main page after it starts a chain
 * that switches the menu, clicks the create link and fills the fields. The button runs the same
 * filling steps again on the page that is open. Element numbers come from the portal's parameter
 * file and are looked up while the chain runs. The record stays in FKayit, from which the steps
 * read as they run.
 */
#include "edoc/forms/FEArsivPortal.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "common/web/PageDriver.h"
#include "common/web/WebBrowserTools.h"
#include "data/RaporDto.h"
#include "edoc/KurumFaturasi.h"
#include "stock/forms/PencereAraclari.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace {

QString Id(int aNo)
{
    return QStringLiteral("gen__%1").arg(aNo);
}

// A select element's index; nothing when the page has no such element.
QString SecimBetigi(const QString &aId, int aIndex)
{
    // An index beyond the last option leaves the select with nothing chosen.
    return QStringLiteral("(function () { var e = document.getElementById(\"%1\"); if (e) e.selectedIndex = %2; })();")
        .arg(aId)
        .arg(aIndex);
}

// Both waited for and searched in the links, so it must match the portal's own wording, limits
// included; otherwise the chain does not get past the wait.
const QString kFaturaOlustur = QStringLiteral("Fatura Oluştur (5.000/30.000 TL)");

} // namespace

TFEArsivPortal::TFEArsivPortal(QWidget *aOwner) : TEArsivPortalTarayici(aOwner)
{
    setWindowTitle(QStringLiteral("Gelir İdaresi Başkanlığı"));
    auto *layout = new QVBoxLayout(this);
    auto *ust = new QHBoxLayout;
    // Buttons join the bar in the order of the calls, which puts the address box between "İleri"
    // and "Yenile".
    const auto dugme = [this, ust](const char *aAd, const QString &aBaslik) {
        auto *b = new QPushButton(aBaslik, this);
        b->setObjectName(QLatin1String(aAd));
        ust->addWidget(b);
        return b;
    };
    QPushButton *geri = dugme("btnGeri", QStringLiteral("Geri"));
    QPushButton *ileri = dugme("btnIleri", QStringLiteral("İleri"));
    FIEAddress = new QLineEdit(this);
    FIEAddress->setObjectName(QStringLiteral("IEAddress"));
    FIEAddress->setEnabled(false);
    ust->addWidget(FIEAddress, 1);
    QPushButton *yenile = dugme("btnYenile", QStringLiteral("Yenile"));
    FbtnFaturaBilgileri = dugme("btnFaturaBilgileri", QStringLiteral("Fatura Bilgilerini Doldur"));
    layout->addLayout(ust);
    layout->addWidget(Web(), 1);
    connect(geri, &QPushButton::clicked, Web(), &QWebEngineView::back);
    connect(ileri, &QPushButton::clicked, Web(), &QWebEngineView::forward);
    connect(yenile, &QPushButton::clicked, Web(), &QWebEngineView::reload);
    connect(FbtnFaturaBilgileri, &QPushButton::clicked, this, &TFEArsivPortal::FaturaDoldur);
    resize(1100, 750);
}

TFEArsivPortal::~TFEArsivPortal() = default;

// aKayit is the address of a TEArsivPortalDto on the heap. FKayit owns it from here on, so the
// caller must not delete it; a second call deletes the earlier record. With 0 the window has no
// record and the filling adds no steps.
void TFEArsivPortal::KaydiAl(quintptr aKayit)
{
    FKayit.reset(reinterpret_cast<TEArsivPortalDto *>(aKayit));
}

void TFEArsivPortal::showEvent(QShowEvent *aEvent)
{
    TEArsivPortalTarayici::showEvent(aEvent);
    // A window can be shown many times; maximizing and loading the login page belong to the first
    // show only.
    if (FShown)
        return;
    FShown = true;
    // Inside a frame it is the frame that is maximized; without one, the form itself if it is a
    // window.
    if (QWidget *cerceve = Frame())
        cerceve->setWindowState(cerceve->windowState() | Qt::WindowMaximized);
    else if (isWindow())
        setWindowState(windowState() | Qt::WindowMaximized);
    QString hata;
    if (!GirisSayfasinaGit(hata)) {
        // A placeholder shows only in an empty box, so the reason stays readable as long as no
        // address is set.
        FIEAddress->setPlaceholderText(hata);
        return;
    }
    FIEAddress->setText(GirisAdresi());
}

QString TFEArsivPortal::ReadIni(const QString &aKey)
{
    // Read afresh per key: the maker republishes the file as the portal changes.
    QSettings ini(PencereAraclari::EArsivPortalParametreDosyasi(), QSettings::IniFormat);
    // A missing key gives an empty text, which ElemanNo then passes on to be checked as a number.
    return ini.value(QStringLiteral("GENEL/") + aKey).toString();
}

int TFEArsivPortal::ElemanNo(const QString &aKey)
{
    const std::optional<int> no = KurumFaturasi::PortalElemanNo(ReadIni(aKey));
    if (!no)
        throw Exception(QStringLiteral("eBelgePortalParam.ini dosyasındaki \"%1\" değeri geçersiz; tam sayı olmalıdır. "
                                       "Parametre dosyasını yeniden indiriniz.")
                            .arg(aKey));
    return *no;
}

void TFEArsivPortal::SayfaTamamlandi(const QUrl &aAdres)
{
    FIEAddress->setText(aAdres.toString());
    if (!aAdres.toString().contains(QLatin1String("index.jsp")) || FTaskStarted)
        return;
    // Once per window: later main pages (the user moving inside the portal)
    // leave the page alone; "Fatura Bilgilerini Doldur" fills it again.
    FTaskStarted = true;
    TPageChain c;
    // The menu number is read inside the step, so a bad value shows up in the running chain and
    // not in this load handler. The menu has to be switched before the create link can be waited
    // for and clicked.
    c.Do([](TPageChain &aNext) {
         const int menu = ElemanNo(QStringLiteral("MainMenuId"));
         aNext.WaitForElement(QLatin1Char('#') + Id(menu)).Named(QStringLiteral("ana menü"));
         aNext.Run(AnaMenuBetigi(menu));
     })
        .WaitForText(kFaturaOlustur)
        .Named(QStringLiteral("fatura oluşturma menüsü"))
        .Run(BaglantiTiklaBetigi(kFaturaOlustur))
        .Do([this](TPageChain &aNext) { DoldurmaAdimlari(aNext); });
    Baslat(std::move(c));
}

void TFEArsivPortal::ZincirHatasi(const QString &aMesaj)
{
    Tools::MessageDialog(QStringLiteral("Uyarı"), aMesaj);
}

// Does not navigate: the first step waits for the date field, so the portal's invoice page has to
// be open. Without a record the chain stays empty and is not started.
void TFEArsivPortal::FaturaDoldur()
{
    TPageChain c;
    DoldurmaAdimlari(c);
    if (!c.IsEmpty())
        Baslat(std::move(c));
}

void TFEArsivPortal::DoldurmaAdimlari(TPageChain &aZincir)
{
    if (!FKayit)
        return;
    // Each key is read as its field comes, so a bad value stops the fill there
    // and the fields filled so far stay.
    aZincir.Do([this](TPageChain &aNext) {
        // The date field has a prefix before the usual id: number 57 gives "date-gen__57". Its
        // appearance marks the invoice page as ready for the other fields. 5 March 2024 is typed
        // as "05/03/2024".
        const QString tarih = QStringLiteral("date-") + Id(ElemanNo(QStringLiteral("FisTarId")));
        aNext.WaitForElement(QLatin1Char('#') + tarih).Named(QStringLiteral("fatura sayfası"));
        WebBrowserTools::SetElementValueByName(aNext, tarih, FKayit->Tarih.date().toString(QStringLiteral("dd/MM/yyyy")));
    });
    aZincir.Do([this](TPageChain &aNext) {
        const QString vergiNo = Id(ElemanNo(QStringLiteral("VergiNoId")));
        const QString unvan = Id(ElemanNo(QStringLiteral("UnvanId")));
        WebBrowserTools::SetElementValueByName(aNext, vergiNo, FKayit->VergiNo);
        // Leaving the number lets the portal look the party up.
        WebBrowserTools::FocusElementById(aNext, unvan);
        // Focus goes to the title and back to the number before the title is written, so the
        // record's title is typed after the moves that start the lookup.
        WebBrowserTools::FocusElementById(aNext, vergiNo);
        WebBrowserTools::SetElementValueByName(aNext, unvan, FKayit->Unvani);
    });
    aZincir.Do([this](TPageChain &aNext) {
        WebBrowserTools::SetElementValueByName(aNext, Id(ElemanNo(QStringLiteral("VergiDaireId"))), FKayit->VergiDairesi);
    });
    aZincir.Do([this](TPageChain &aNext) {
        WebBrowserTools::SetElementValueByName(aNext, Id(ElemanNo(QStringLiteral("AdresId"))), FKayit->Adres);
    });
    aZincir.Do([this](TPageChain &aNext) {
        // The enum's number is used as the option's index, so the values of FaturaTipi must keep
        // the order of the portal's list.
        aNext.Run(SecimBetigi(Id(ElemanNo(QStringLiteral("FatTipId"))), int(FKayit->FaturaTipi)));
    });
    aZincir.Do([this](TPageChain &aNext) {
        WebBrowserTools::SetElementValueByName(aNext, Id(ElemanNo(QStringLiteral("FisNotId"))), FKayit->Notu);
    });
    aZincir.Do([](TPageChain &aNext) {
        WebBrowserTools::SetElementValueByName(aNext, Id(ElemanNo(QStringLiteral("UlkeId"))), QStringLiteral("Türkiye"));
    });
    // One step per invoice line, so a line is added only after the steps before it; n is captured
    // by value because the loop has ended by the time the steps run.
    for (int n = 0; n < int(FKayit->SatirList.size()); ++n)
        aZincir.Do([this, n](TPageChain &aNext) {
            // Checked again as the step runs, since KaydiAl may have put another record, with
            // fewer lines, in place after the chain was built.
            if (FKayit && n < int(FKayit->SatirList.size()))
                SatirEkle(aNext, FKayit->SatirList.at(n), n);
        });
}

void TFEArsivPortal::SatirEkle(TPageChain &aZincir, const TEArsivPortalSatirDto &aSatir, int aSatirNo)
{
    // Ids of the same field lie a fixed step apart from line to line. With a first id of 100 and a
    // step of 20, the third line (aSatirNo 2) has 100 + 2 * 20 = 140, so "gen__140".
    const int adim = ElemanNo(QStringLiteral("SatirKatSayId"));
    const auto satirId = [&](const char *aKey) {
        return Id(ElemanNo(QLatin1String(aKey)) + aSatirNo * adim);
    };
    const QString ekle = Id(ElemanNo(QStringLiteral("SatirEkleId")));
    // All ids are worked out before the add button is clicked, so a bad value in the parameter
    // file stops the fill without leaving an empty line on the page.
    const QString ad = satirId("StokAdiId"), miktar = satirId("MiktarId"), fiyat = satirId("FiyatId"),
                  iskonto = satirId("IskontoId"), kdv = satirId("KdvOranId"), birim = satirId("BirimId");
    WebBrowserTools::ClickElementById(aZincir, ekle);
    // The portal appends the empty line; its fields are waited for, not a fixed time.
    aZincir.WaitForElement(QLatin1Char('#') + ad).Named(QStringLiteral("%1. satır").arg(aSatirNo + 1));
    // The price field is waited for as well as the name, so typing starts only when both are on
    // the page.
    aZincir.WaitForElement(QLatin1Char('#') + fiyat).Named(QStringLiteral("%1. satır").arg(aSatirNo + 1));
    WebBrowserTools::SetElementValueByName(aZincir, ad, aSatir.MalHizmet);
    WebBrowserTools::SetElementValueByName(aZincir, miktar, aSatir.Miktar);
    // Index 7 is the eighth option of the unit list, the same for each line whatever the record
    // holds.
    aZincir.Run(SecimBetigi(birim, 7));
    WebBrowserTools::SetElementValueByName(aZincir, fiyat, aSatir.BirimFiyat);
    // Moves the focus off the price before the discount is written; the move to the quantity below
    // does the same before the VAT rate.
    WebBrowserTools::FocusElementById(aZincir, ad);
    WebBrowserTools::SetElementValueByName(aZincir, iskonto, aSatir.IskontoTutari);
    WebBrowserTools::FocusElementById(aZincir, miktar);
    WebBrowserTools::SetElementValueByName(aZincir, kdv, aSatir.KdvOrani);
    // Moving through the fields lets the portal work out the line's amounts.
    for (const QString &alan : {ad, miktar, iskonto, fiyat})
        WebBrowserTools::FocusElementById(aZincir, alan);
}
