/*
 * Walks the coloured-prescription site through a new prescription with the values set on the
 * window's properties. The first show loads the configured address; after each successful load one
 * page driver reads the page and decides by its text what comes next. A recognised entry form
 * starts the filling chain on the second driver, and the sale message later starts the chain that
 * types in the pack codes. FIslemSirasi ties the two together: it turns 2 when the filling begins,
 * and without that value the sale message is passed over. The properties are read when a chain is
 * built, so the opener has to set them before the form page arrives.
 */
#include "sgk/web/FReceteAktarim.h"

#include "common/ToolsDialogs.h"
#include "common/ToolsGS1.h"
#include "common/ToolsJavaScript.h"
#include "common/web/PageDriver.h"
#include "common/web/ToolsCookies.h"
#include "data/Hasta.h"
#include "data/Stok.h"
#include "prescription/ReceteService.h"
#include "sgk/SGKTools.h"
#include "sgk/web/SayfaOkuyucu.h"
#include "stock/StokService.h"
#include "ui/DevExpressHelpers.h"
#include "ui/FRepoSecim.h"
#include "ui/FormResult.h"
#include "ui/WindowRegistry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

// Makes a single-quoted script literal. JsStringContent delivers the inner text and the quotes are
// added here, so a script template writes a bare %1 where the literal belongs; quotes around that
// %1 would end up doubled.
QString Js(const QString &aText)
{
    return QLatin1Char('\'') + Tools::JsStringContent(aText) + QLatin1Char('\'');
}

// Day first with dots, the form in which the datepicker fields get their dates as text: the fifth
// of March 2024 becomes 05.03.2024. An invalid date becomes an empty text.
QString KisaTarih(const QDate &aTarih)
{
    return aTarih.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

TFReceteAktarim::TFReceteAktarim(QWidget *aOwner)
    : TFRepoForm(aOwner), FReceteService(std::make_unique<TReceteService>()),
      FStokService(std::make_unique<TStokService>())
{
    setWindowTitle(QStringLiteral("Renkli Reçete Aktarımı"));
    auto *layout = new QVBoxLayout(this);
    auto *ust = new QHBoxLayout;
    FedtAdres = new QLineEdit(this);
    FedtAdres->setObjectName(QStringLiteral("edtAdres"));
    FedtAdres->setEnabled(false);
    ust->addWidget(FedtAdres, 1);
    FbtnEDefter = new QPushButton(QStringLiteral("e-Defter"), this);
    FbtnEDefter->setObjectName(QStringLiteral("btnEDefter"));
    ust->addWidget(FbtnEDefter);
    FbtnHastaTc = new QPushButton(QStringLiteral("Hasta TC. Getir"), this);
    FbtnHastaTc->setObjectName(QStringLiteral("btnHastaTcGetir"));
    ust->addWidget(FbtnHastaTc);
    layout->addLayout(ust);
    FWeb = new QWebEngineView(this);
    FWeb->setObjectName(QStringLiteral("wbRenkliRecete"));
    // The page hangs on the view, so deleting the view ends the page as well. The profile is the
    // one EDefterClick reads its cookies from; with another profile the ledger window would be
    // given no login.
    FWeb->setPage(new QWebEnginePage(Tools::RenkliReceteProfili(), FWeb));
    layout->addWidget(FWeb, 1);
    FlblDurum = new QLabel(this);
    FlblDurum->setObjectName(QStringLiteral("lblDurum"));
    FlblDurum->setVisible(false);
    layout->addWidget(FlblDurum);
    // Two drivers share the view: FSurucu carries the long chains that change the page, FBakici
    // the short look at a page that has just loaded. That look is a run of its own and not a step
    // in a filling chain.
    FSurucu = new TPageDriver(FWeb);
    FBakici = new TPageDriver(FWeb);
    connect(FbtnEDefter, &QPushButton::clicked, this, &TFReceteAktarim::EDefterClick);
    connect(FbtnHastaTc, &QPushButton::clicked, this, &TFReceteAktarim::HastaTcGetirClick);
    // A failed load is left alone, so no step is decided from the text of an error page.
    connect(FWeb, &QWebEngineView::loadFinished, this, [this](bool aOk) {
        if (aOk)
            SayfaYuklendi();
    });
    connect(FWeb->page(), &QWebEnginePage::linkHovered, FlblDurum, &QLabel::setText);
    resize(1100, 750);
}

TFReceteAktarim::~TFReceteAktarim()
{
    // The page goes before the drivers' callbacks could reach this window.
    delete FWeb;
}

// The address must point to a living QStringList for the length of this call; zero simply leaves
// the list empty. Codes are trimmed and blank ones dropped, while order and repetitions stay: two
// packs of one product remain two entries and are entered twice.
void TFReceteAktarim::SetStokBarkodListPointer(quintptr aPointer)
{
    FBarkodList.clear();
    if (const auto *liste = reinterpret_cast<const QStringList *>(aPointer))
        for (const QString &kod : *liste)
            if (!kod.trimmed().isEmpty())
                FBarkodList.append(kod.trimmed());
}

void TFReceteAktarim::showEvent(QShowEvent *aEvent)
{
    TFRepoForm::showEvent(aEvent);
    if (FShown)
        return;
    // A window is shown again after every hide; the flag keeps later shows from reloading the site
    // and throwing away a half-filled form.
    FShown = true;
    if (FReceteAktarimTipi == raktipRenkliRecete)
        FIslemSirasi = 0;
    // Strict parsing makes a malformed address invalid where the tolerant mode would try to repair
    // it. The host test catches plain text that still counts as a URL: "recete" parses as a
    // relative path and has no host.
    const QUrl kok(Tools::RenkliReceteAdresi(), QUrl::StrictMode);
    FedtAdres->setText(kok.toString());
    if (!kok.isValid() || kok.host().isEmpty()) {
        // Said in the window: nothing modal stands in the way of opening it.
        FedtAdres->setPlaceholderText(QStringLiteral("Renkli Reçete Sisteminin adresi tanımlı değil; program ayarlarına "
                                                     "sitenin https adresini yazınız."));
        return;
    }
    FWeb->load(kok);
}

// The common start of the chains that change the page. The last failure is cleared first, so
// SonHata() speaks of the newest chain and is empty while that chain has not failed.
void TFReceteAktarim::Baslat(TPageChain aChain)
{
    FSonHata.clear();
    aChain.OnFailed([this](const TPageFailure &aHata) {
        // An aborted chain is no failure to report: no dialog appears and FSonHata stays empty.
        if (aHata.Aborted)
            return;
        FSonHata = aHata.Message;
        Tools::MessageDialog(QStringLiteral("Uyarı"), aHata.Message);
    });
    FSurucu->Start(std::move(aChain));
}

// Chooses the next step from the page's source. The form test comes first and asks for the heading
// together with one of the two patient field names, so a page that merely mentions the heading
// does not start the filling.
void TFReceteAktarim::SayfaYuklendi()
{
    TPageChain c;
    SayfaOkuyucu::Oku(c, [this](const TSayfaGoruntusu &aSayfa) {
        const QString &k = aSayfa.Kaynak;
        if (FRenkliReceteDoldur && k.contains(QStringLiteral("YENİ REÇETE OLUŞTUR"))
            && (k.contains(QLatin1String("PATIENTCK")) || k.contains(QLatin1String("tck")))) {
            // Set before the filling starts because the sale message comes with a later load.
            // Traced: the value is 0, the form page makes it 2, and the page with the sale text
            // then leads to KarekodlariGir; with the value still 0 that page would be ignored.
            FIslemSirasi = 2;
            FormuDoldur();
            return;
        }
        if (FIslemSirasi == 2 && k.contains(QStringLiteral("Reçete Elden Satış olarak kaydedilmiştir")))
            KarekodlariGir();
    });
    FBakici->Start(std::move(c));
}

// Picks the codes whose product asks for this entry. The returned codes and the optional
// aBarkodlar are filled side by side, so index i means the same pack in both; KarekodlariGir
// depends on that pairing.
QStringList TFReceteAktarim::GirilecekKodlar(QStringList *aBarkodlar) const
{
    QStringList kodlar;
    for (const QString &kod : FBarkodList) {
        QString barkod, seri, parti;
        QDate miad;
        Tools::FetchBarcode(kod, 0, barkod, seri, parti, miad);
        const TStok *stok = barkod.isEmpty() ? nullptr : FStokService->GetByBarkodWithFirst(barkod);
        // A code without a barcode, an unknown product and a product that needs no entry are
        // skipped before either list grows, which keeps the two lists equally long.
        if (!stok || !stok->RenkliReceteGirisUyarisi())
            continue;
        kodlar.append(kod);
        if (aBarkodlar)
            aBarkodlar->append(barkod);
    }
    return kodlar;
}

// Chooses an entry of a jQuery UI autocomplete field in three steps: start the search, wait for an
// entry in the menu, click the first one. jQuery UI keeps the menu outside the field's own markup,
// so the menu is tagged with the field's id to find it again among the page's other menus.
void TFReceteAktarim::AutocompleteSec(TPageChain &aChain, const QString &aAlan, const QString &aArama, const QString &aAdim)
{
    // The field's own menu is marked and emptied first, so the entry waited
    // for is one of this search.
    aChain
        .Run(QStringLiteral("(function(){var f=$('#'+%1);var w=f.autocomplete('widget');w.attr('data-norvik-alan',%1);"
                            "w.empty();f.autocomplete('search',%2);return true;})()")
                 .arg(Js(aAlan), Js(aArama)))
        .Named(aAdim);
    // The entries come from the site's own search, hence a limit of ten seconds for this wait; a
    // search that finds nothing ends the chain here under the step's name.
    aChain.WaitForElement(QStringLiteral("ul[data-norvik-alan=\"%1\"] li").arg(Tools::CssStringContent(aAlan)))
        .Named(aAdim)
        .Within(10000);
    // An entry may hold its text in an inner element. The click goes to that element when there is
    // one and rises to the li from there; otherwise the li is clicked itself.
    aChain
        .Run(QStringLiteral("(function(){var li=$('ul[data-norvik-alan=\"'+%1+'\"] li').first();var i=li.children().first();"
                            "(i.length?i:li).click();return true;})()")
                 .arg(Js(Tools::CssStringContent(aAlan))))
        .Named(aAdim);
}

// Builds the whole form as one chain, in the order the page needs it: patient, type and date,
// diagnosis, doctor, drugs, sale date and contact. The step names are the words a failure message
// can use to tell the user where it stopped.
void TFReceteAktarim::FormuDoldur()
{
    QStringList barkodlar;
    const QStringList kodlar = GirilecekKodlar(&barkodlar);
    TPageChain c;
    c.Run(SGKTools::AlanDoldurBetigi(QStringLiteral("PATIENTCK"), FTCKimlikNo, QStringLiteral("GetPatientInfo")))
        .Named(QStringLiteral("hasta kimlik numarası"));
    // The patient step makes the page fetch the patient; nothing further is touched until the type
    // field is there.
    c.WaitForElement(QStringLiteral("#PRESCRIPTIONTYPEID")).Named(QStringLiteral("reçete türü alanı"));
    c.Run(QStringLiteral("$('#PRESCRIPTIONTYPEID').val(%1).trigger('change')").arg(FRenkliReceteTuru))
        .Named(QStringLiteral("reçete türü"));
    c.Run(QStringLiteral("$('#PRESCRIPTIONDATE').datepicker('setDate',%1)").arg(Js(KisaTarih(FRecTarihi.date()))))
        .Named(QStringLiteral("reçete tarihi"));
    AutocompleteSec(c, QStringLiteral("DIAGNOSISCODE"), FTaniKodu, QStringLiteral("tanı"));
    c.Run(QStringLiteral("$('#PROTOCOLNO').focus().val(%1).trigger('change')").arg(Js(FProtokolNo)))
        .Named(QStringLiteral("protokol numarası"));
    AutocompleteSec(c, QStringLiteral("DOCTORINFO"), FDiplomaNo, QStringLiteral("doktor"));
    // One search per pack and not per product: barcodes A, A, B give three drug entries, A twice.
    for (const QString &barkod : barkodlar) {
        AutocompleteSec(c, QStringLiteral("DRUGNAME"), barkod, QStringLiteral("ilaç ") + barkod);
        // The typeof test lets the step pass on a page without that function, where a plain call
        // would raise a script error.
        c.Run(QStringLiteral("if(typeof SaevDrugDescription==='function')SaevDrugDescription();"))
            .Named(QStringLiteral("ilaç ") + barkod);
    }
    Q_UNUSED(kodlar);
    // The sale date is today, whatever day the prescription itself carries.
    c.Run(QStringLiteral("$('#PRESCRIPTIONSALEDATE').datepicker('setDate',%1)").arg(Js(KisaTarih(QDate::currentDate()))))
        .Named(QStringLiteral("satış tarihi"));
    c.Run(QStringLiteral("$('#CONTACTINFORMATION').val(%1).trigger('change')").arg(Js(FIletisimBilgileri)))
        .Named(QStringLiteral("iletişim bilgileri"));
    Baslat(std::move(c));
}

// Types the pack codes into the page that reports the sale, one field per pack. With no code to
// enter, no chain is started and the last failure text stays as it was.
void TFReceteAktarim::KarekodlariGir()
{
    QStringList barkodlar;
    const QStringList kodlar = GirilecekKodlar(&barkodlar);
    if (kodlar.isEmpty())
        return;
    TPageChain c;
    for (qsizetype i = 0; i < kodlar.size(); ++i) {
        // The field's id is a fixed beginning plus the barcode: 8690000000012 is looked for as
        // datamatrix_08690000000012. The zero in front makes a 13-digit barcode the 14-digit
        // product number that GS1 codes carry.
        const QString id = QStringLiteral("datamatrix_0") + barkodlar.at(i);
        const QString adim = QStringLiteral("karekod ") + barkodlar.at(i);
        c.WaitForElement(QStringLiteral("[id=\"%1\"]").arg(Tools::CssStringContent(id))).Named(adim);
        // Setting a value from a script raises no key event, so a Return keypress (13) is made by
        // hand for the page's own handler, as a barcode reader would send it after the code.
        c.Run(QStringLiteral("(function(){var e=$(document.getElementById(%1));e.val(%2);var k=$.Event('keypress');"
                             "k.which=13;k.keyCode=13;e.trigger(k);return true;})()")
                  .arg(Js(id), Js(kodlar.at(i))))
            .Named(adim);
    }
    Baslat(std::move(c));
}

void TFReceteAktarim::HastaTcYaz(const QString &aTcKimlikNo)
{
    // The two names are tried in order, PATIENTCK before tck, and the first one present takes the
    // number. With neither on the page the script returns false and changes nothing.
    TPageChain c;
    c.Run(QStringLiteral("(function(){var n=document.getElementsByName('PATIENTCK').length?'PATIENTCK':"
                         "(document.getElementsByName('tck').length?'tck':'');if(!n)return false;"
                         "document.getElementsByName(n)[0].value=%1;if(typeof GetPatientInfo==='function')GetPatientInfo();"
                         "return true;})()")
              .arg(Js(aTcKimlikNo)))
        .Named(QStringLiteral("hasta kimlik numarası"));
    Baslat(std::move(c));
}

void TFReceteAktarim::HastaTcGetirClick()
{
    // The picker and the patient look-up may throw; whatever comes is shown here, because an
    // exception must not travel through Qt's signal delivery. Closing the picker without a choice
    // ends quietly.
    try {
        const auto s = TFRepoSecim::ExecuteAsSelector(QStringLiteral("TFHastaSec"), this);
        if (!s || s->Result() != FormResultCode::Ok || s->SelectedItems().isEmpty())
            return;
        if (const THasta *h = FReceteService->GetHastaByID(s->SelectedItems().first()))
            HastaTcYaz(h->TcKimlikNo());
    } catch (...) {
        kalmora::ui::ShowHandlerException();
    }
}

void TFReceteAktarim::EDefterClick()
{
    // The slash is added so that the cookies are asked for at the site's root and not at a bare
    // host name.
    const QString cerez = Tools::GetExplorerCookies(Tools::RenkliReceteProfili(), Tools::RenkliReceteAdresi() + u'/');
    const QString pencere = QStringLiteral("TFRenkliReceteEDefter");
    std::unique_ptr<QWidget> defter =
        TWindowRegistry::Instance().Create(pencere, this, {{QStringLiteral("Cookie"), cerez}});
    // Ownership moves in two moves: the generic pointer lets go only after the cast has succeeded,
    // and the form pointer takes over at once. If the class is something else, defter still owns
    // the window and deletes it.
    if (auto *f = dynamic_cast<TFRepoForm *>(defter.get())) {
        defter.release();
        TFRepoForm::Execute(std::unique_ptr<TFRepoForm>(f), fskModal);
    }
}
