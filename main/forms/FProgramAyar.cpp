/*
 * Builds the settings window page by page, fills it from the stored parameter records and the
 * local ini files, and writes both back. The constructor makes services and controls; LoadModel
 * then loads five records, on the first showing or when the base form asks. SaveEntity moves the
 * controls into FModel, checks the price brackets and the VAT exemption, saves, and reloads the
 * program-wide copy. Pictures and XSLT files go another way: their buttons store them at once. The
 * FYuklu fields remember the e-invoice account last loaded or saved, so that a change of it can be
 * noticed.
 */
#include "main/forms/FProgramAyar.h"

#include "common/ApplicationConsts.h"
#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsSettings.h"
#include "common/widgets/FDownloadFile.h"
#include "data/AppManager.h"
#include "data/ParametreService.h"
#include "data/VeritabaniHatasi.h"
#include "data/YetkiManager.h"
#include "db/BackupDatabase.h"
#include "edoc/ubl/UblKurallari.h"
#include "invoice/CariBaseService.h"
#include "invoice/EFaturaKullaniciListesi.h"
#include "main/forms/AyarSayfalari.h"
#include "prescription/EFaturaMukellefi.h"
#include "stock/OkcTools.h"
#include "stock/StokService.h"
#include "ui/EntityControlMapper.h"
#include "ui/providers/EntityProviders.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxCurrencyEdit.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxEntityComboBox.h"
#include "ui/Norvik_cxGroupBox.h"
#include "ui/Norvik_cxWebEdit.h"
#include "ui/providers/StokDepartmanProvider.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>

#include <cmath>

using namespace AyarSayfalari;

namespace {

const QString kUyari = QStringLiteral("Uyarı");
const QString kOnay = QStringLiteral("Onay");
// The number of price brackets. BuildKarOranlari adds one entry per bracket to FMinFiyat,
// FDepocuOrani, FEczaciOrani and FPerFiy, and the loops that read them with at() run to this same
// number.
constexpr int DilimSayisi = 6;
// In units of 1024 bytes. The message in ResimEkle spells out 250 KB as plain text, so a new limit
// has to be changed there too.
constexpr double ResimSiniriKB = 250;
const QString kServisDisi = QStringLiteral("Servis Dışı");
const QString kXsltYuklu = QStringLiteral("Özel XSLT Dosyası YÜKLÜ");
const QString kXsltYukluDegil = QStringLiteral("Özel XSLT Dosyası YÜKLÜ DEĞİL");
// Captions and patterns alternate, parted by '|', and the patterns of one entry are parted by ';'.
// QtFiltresi turns this into the form QFileDialog reads; a function set in the file chooser hook
// gets it as it stands.
const QString kResimFiltresi =
    QStringLiteral("Hepsi (*.jpg;*.jpeg)|*.jpg;*.jpeg|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg");
const QString kXsltFiltresi = QStringLiteral("XSLT Dosyaları (*.xslt)|*.XSLT");

// The hosts of the integrators' services are settings of the installation.
const QString kDigitalPlanetAyari = QStringLiteral("DigitalPlanetAdresi");
const QString kEFinansAyari = QStringLiteral("EFinansAdresi");
// The portal button in BuildGenel reads its download address from this setting and names the
// setting to the user when it is empty.
const QString kWebSitesiAyari = QStringLiteral("WebSitesiAdresi");

// Reads the hook anew at each call, so a function set or cleared later counts from the next file
// choice on.
const TFProgramAyar::TDosyaSecici &DosyaSecici()
{
    return *TFProgramAyar::DosyaSeciciHook;
}

// "Açıklama|*.a;*.b|…" as a file dialog's filter.
QString QtFiltresi(const QString &aFiltre)
{
    // For example "XSLT Dosyaları (*.xslt)|*.XSLT" splits into a caption and a pattern and comes
    // out as "XSLT Dosyaları (*.XSLT)".
    const QStringList parcalar = aFiltre.split(u'|');
    QStringList filtreler;
    // Goes pair by pair; a last caption without a pattern behind it is dropped, because i + 1 must
    // still lie inside the list.
    for (int i = 0; i + 1 < parcalar.size(); i += 2) {
        QString desen = parcalar.at(i + 1);
        // Qt expects blanks between the patterns of one entry: "*.jpg;*.jpeg" becomes "*.jpg
        // *.jpeg".
        desen.replace(u';', u' ');
        QString ad = parcalar.at(i);
        // The pattern that the caption itself carries in parentheses is cut off, since the real
        // one is appended below and the dialog would otherwise show two.
        if (const qsizetype parantez = ad.indexOf(u'('); parantez >= 0)
            ad = ad.left(parantez).trimmed();
        filtreler << QStringLiteral("%1 (%2)").arg(ad, desen);
    }
    return filtreler.join(QStringLiteral(";;"));
}

// A function in the hook replaces the dialog altogether, so the choice can be made without a
// window. The callers take an empty result as "nothing chosen" and leave.
QString DosyaSec(const QString &aBaslik, const QString &aKlasor, const QString &aFiltre)
{
    if (DosyaSecici())
        return DosyaSecici()(aBaslik, aKlasor, aFiltre);
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), aBaslik, aKlasor, QtFiltresi(aFiltre));
}

QString OkcIniDosyasi() { return Tools::GetProgramConfigPath() + QStringLiteral("OKC.ini"); }
QString CusInfoDosyasi() { return Tools::CusInfoIniFile(); }

// Gives a folder or an address its closing separator, and accepts either slash as one already
// there. An empty value stays empty: with a slash added, an unset folder would turn into the root.
QString SonaAyirac(const QString &aKlasor)
{
    if (aKlasor.isEmpty() || aKlasor.endsWith(u'/') || aKlasor.endsWith(u'\\'))
        return aKlasor;
    return aKlasor + u'/';
}

} // namespace

// Retail price of one price slice: the wholesaler's margin is added to the base, then the
// pharmacist's margin to that sum. The work is done in whole ten-thousandths and rounded after
// each step. With a base of 10, 9 % and 25 %: 100000, then 109000, then 136250, which gives
// 13.625.
double TFProgramAyar::DilimPerakendeFiyati(double aTaban, double aDepocuOrani, double aEczaciOrani)
{
    // std::nearbyint rounds half to even in the default rounding mode.
    double v = std::nearbyint(aTaban * 10000);
    // A half goes to the even neighbour: 5 units with 30 % make 6.5, which becomes 6 and not 7.
    // Rounding just once at the end could give another last digit.
    v = std::nearbyint(v + v * aDepocuOrani / 100);
    v = std::nearbyint(v + v * aEczaciOrani / 100);
    return v / 10000;
}

// Makes the services and the empty pages. No record is loaded here, so FModel and the other
// records stay null until LoadModel runs, which is why the handlers that use them test for that
// first.
TFProgramAyar::TFProgramAyar(QWidget *aOwner)
    : TFRepoKart(aOwner), FService(std::make_unique<TProgramParametreleriService>()),
      FEFaturaService(std::make_unique<TEFaturaParametreleriService>()),
      FEArsivService(std::make_unique<TEArsivParametreleriService>()),
      FImzaService(std::make_unique<TEArsivImzaParametreleriService>()),
      FLogoService(std::make_unique<TEFaturaLogoParametreleriService>()),
      FStokService(std::make_unique<TStokService>())
{
    setObjectName(QStringLiteral("FProgramAyar"));
    setWindowTitle(QStringLiteral("Program Ayarları"));
    // One record of settings: nothing to add, pick or delete.
    for (const char *name : {"btnSelect", "btnNew", "btnDelete"})
        if (QAction *button = Button(QString::fromLatin1(name)))
            button->setVisible(false);
    // The stock service from the initialiser list must exist by now: the unit lists on the general
    // page and the department lists on the OKC page take their data services from it.
    BuildGenel();
    BuildKarOranlari();
    BuildSms();
    BuildPos();
    BuildYedek();
    BuildEBelge();
    BuildOptik();
    BuildOkc();
}

// The models go before the services whose object managers own their units.
TFProgramAyar::~TFProgramAyar()
{
    FModel.reset();
    FEFatura.reset();
    FEArsiv.reset();
    FImza.reset();
    FLogo.reset();
}

// Lays out the general page. The object names matter as much as the captions: the controls are
// later looked up by them in loading, checking and saving, so a renamed control must be renamed
// there as well.
void TFProgramAyar::BuildGenel()
{
    auto *sayfa = new QFormLayout(tsGenel());
    QFormLayout *genel = nullptr;
    Grup(sayfa, "gbxGenelAyarlar", QStringLiteral("Genel Ayarlar"), &genel);
    // The currency can be seen but not changed: LoadModel disables this edit after filling it.
    TNorvik_cxTextEdit *para = Metin(genel, "edtParaBirimi", QStringLiteral("Para birimi"), 3);
    para->setToolTip(QStringLiteral("Kullanılan para birimini giriniz. (Örn : TL, YTL)"));
    Sayi(genel, "sedFiyOnHane", QStringLiteral("Fiyatta ondalık hane sayısı"), 6);
    Sayi(genel, "sedFiyYuvTabani", QStringLiteral("Fiyatta yuvarlama tabanı"), 100000000, 2);
    Sayi(genel, "sedTutarOnHane", QStringLiteral("Tutarda ondalık hane sayısı"), 6);
    Sayi(genel, "sedFatYuvTabani", QStringLiteral("Faturada yuvarlama tabanı"), 100000000, 2);
    Sayi(genel, "sedHKPYuvTabani", QStringLiteral("Hasta Katılım Payı yuvarlama tabanı"), 100000000, 2);
    Sayi(genel, "sedReceteKayitGunu", QStringLiteral("Reçete kayıt aralığı (Gün)"), 99);
    Sayi(genel, "sedKrmIndirim", QStringLiteral("Kurum indirimi %"), 99, 2);
    cbxIcBirim = new TNorvik_cxEntityComboBox;
    cbxIcBirim->setObjectName(QStringLiteral("cbxIcBirim"));
    // The list works on the unit service owned by FStokService. Its chosen id is set in LoadModel
    // and read back in SaveEntity by hand.
    cbxIcBirim->SetProvider(std::make_shared<TStokIcAdetProvider>(FStokService->IcAdetService(), QStringLiteral("Aciklama")),
                            false, false);
    genel->addRow(QStringLiteral("İç miktar birimi "), cbxIcBirim);
    cbxFormulBirim = new TNorvik_cxEntityComboBox;
    cbxFormulBirim->setObjectName(QStringLiteral("cbxFormulBirim"));
    cbxFormulBirim->SetProvider(
        std::make_shared<TStokFormulBirimProvider>(FStokService->FormulBirimService(), QStringLiteral("Aciklama")),
        false, false);
    genel->addRow(QStringLiteral("Formül birimi"), cbxFormulBirim);
    Secim(genel, "chkFiyatOtomatik", QStringLiteral("Fiyat otomatik yüklensin"));
    // Stays empty until LoadModel, which fills in the printers installed on this computer and
    // picks the one saved for it.
    cbxYazici = Liste(genel, "cbxYazici", QStringLiteral("Ürün Tarif Etiketi İçin Varsayılan Yazıcı"));

    QFormLayout *stok = nullptr;
    Grup(sayfa, "gbxStokUyarilari", QStringLiteral("Stok Mevcudu Uyarıları"), &stok);
    Secim(stok, "chkStkMinUyarisi", QStringLiteral("Minimum stok uyarısı"));
    Secim(stok, "chkStkYokUyarisi", QStringLiteral("Stok yok uyarısı"));
    Secim(stok, "chkMinMaxForMonth", QStringLiteral("Minimum ve maksimum miktarlar aylık"));
    Secim(stok, "chkStkMaxUyarisi", QStringLiteral("Maksimum stok uyarısı"));

    QFormLayout *adres = nullptr;
    Grup(sayfa, "gbxAdresOndegerleri", QStringLiteral("Adresle İlgili Öndeğerler"), &adres);
    Metin(adres, "edtDefIlce", QStringLiteral("İlçe"), 15);
    Metin(adres, "edtDefIl", QStringLiteral("İl"), 15);
    Metin(adres, "edtDefIlTelKodu", QStringLiteral("İl telefon kodu"), 3);

    QFormLayout *diger = nullptr;
    Grup(sayfa, "gbxDiger", QStringLiteral("Diğer"), &diger);
    Secim(diger, "chkNewVer", QStringLiteral("İnternetten versiyon kontrolü yapılsın"));
    Sayi(diger, "sedFiyatVersiyon", QStringLiteral("Fiyat Versiyonu"), 1000);
    Secim(diger, "chkYetkiIleriTarih", QStringLiteral("İleri Tarihli İşlemlere İzin Verme"));
    Secim(diger, "chkIlacDisiOtomatik", QStringLiteral("İlaç dışı fiyatlar otomatik yüklensin"));

    QFormLayout *turmob = nullptr;
    Grup(sayfa, "gbxTurmob", QStringLiteral("Cari Kart Detay Bilgileri - Otomatik Sorgulama Tanımları"), &turmob);
    Metin(turmob, "edtTurmobAnahtari", QStringLiteral("Türmob Anahtarı"));

    QFormLayout *portal = nullptr;
    Grup(sayfa, "gbxPortal", QStringLiteral("İnteraktif Vergi Dairesi Bilgileri"), &portal);
    Metin(portal, "edtEArsivPortalUserName", QStringLiteral("Kullanıcı Adı"));
    Metin(portal, "edtEArsivPortalPassword", QStringLiteral("Şifre"), 0, true);
    btnPortalSabitleri = Dugme(portal, "btnPortalSabitleri", QStringLiteral("Portal Sabitlerini Yükle"));
    Metin(sayfa, "edtIBAN", QStringLiteral("IBAN Numarası"), 255);
    // Empty: the e-invoice system's published default postboxes and GİB's code 351.
    // A postbox alias is compared with the cards' aliases as it stands: typed as it is, never upper-cased.
    Metin(sayfa, "edtEFaturaKamuPostaKutusu", QStringLiteral("Kamu Muhasebe Birimleri Posta Kutusu"), 255)
        ->setInputMethodHints(Qt::ImhUrlCharactersOnly);
    Metin(sayfa, "edtEFaturaSgkPostaKutusu", QStringLiteral("SGK Posta Kutusu"), 255)
        ->setInputMethodHints(Qt::ImhUrlCharactersOnly);
    Metin(sayfa, "edtKdvMuafiyetKodu", QStringLiteral("%0 KDV Muafiyet Kodu"), 3);
    Metin(sayfa, "edtKdvMuafiyetNedeni", QStringLiteral("%0 KDV Muafiyet Sebebi"), 255);

    connect(btnPortalSabitleri, &QPushButton::clicked, this, UserAction([this] {
        // The address is read at the click, so a setting entered while the window is open already
        // counts.
        const QString site = Tools::ReadProgramAyarIni(kWebSitesiAyari).trimmed();
        if (site.isEmpty()) {
            Tools::MessageDialog(kUyari, QStringLiteral("Web sitesinin adresi program ayarlarında (%1) girilmemiş.")
                                             .arg(kWebSitesiAyari));
            return;
        }
        const QString dosya = QStringLiteral("eBelgePortalParam.ini");
        // The file lands in the program's running folder under its own name. SonaAyirac lets the
        // site address be written with or without its closing slash.
        TFDownloadFile::Execute(this, {QStringLiteral("DownloadFileUrl"), SonaAyirac(site) + dosya,
                                       QStringLiteral("DownloadedFilePath"), Tools::GetRunningPath(),
                                       QStringLiteral("DownloadedFileName"), dosya});
    }));
}

// Builds the profit margin page with its table of price brackets. The user types the
// manufacturer's price and two margins per row; the retail column is worked out by
// DilimleriHesapla.
void TFProgramAyar::BuildKarOranlari()
{
    QFormLayout *sayfa = Sayfa(PageControl(), QStringLiteral("Alımda Kâr Oran Tanımları"));
    Degerler<TIrsKarHesTipi>(sayfa, "cbxIrsKarHesTipi", QStringLiteral("İrsaliye kâr oranı gösterim şekli"), 1, 2);
    Secim(sayfa, "chkKarOraniDatadan", QStringLiteral("Fatura aktarımında eczacı karını programdan hesapla"));
    QFormLayout *dilimForm = nullptr;
    Grup(sayfa, "gbxKarOraniFiyataGore", QStringLiteral("İlaçlarda kâr oranını fiyata göre hesapla"), &dilimForm, true);
    auto *tablo = new QWidget;
    auto *grid = new QGridLayout(tablo);
    const QStringList basliklar{QStringLiteral("Dilim"), QStringLiteral("İmalatçı Fiyatı (KDV Hariç)"),
                                QStringLiteral("Depocu %"), QStringLiteral("Eczacı %"),
                                QStringLiteral("Perakende (KDV Hariç)")};
    for (int c = 0; c < basliklar.size(); ++c)
        grid->addWidget(new QLabel(basliklar.at(c)), 0, c);
    // Rows count from 1, because row 0 of the grid holds the headings and the object names end in
    // the bracket's number; the lists count from 0. So "cedMinFiyat1" is FMinFiyat.at(0).
    for (int i = 1; i <= DilimSayisi; ++i) {
        grid->addWidget(new QLabel(QStringLiteral("%1.").arg(i)), i, 0);
        auto *fiyat = new TNorvik_cxCurrencyEdit;
        fiyat->setObjectName(QStringLiteral("cedMinFiyat%1").arg(i));
        fiyat->SetDecimalPlaces(2);
        fiyat->SetRange(0, 9999999999999.0);
        auto *depocu = new TNorvik_cxSpinEdit;
        depocu->setObjectName(QStringLiteral("sedFiyDKOran%1").arg(i));
        auto *eczaci = new TNorvik_cxSpinEdit;
        eczaci->setObjectName(QStringLiteral("sedFiyKOran%1").arg(i));
        for (TNorvik_cxSpinEdit *oran : {depocu, eczaci}) {
            oran->setDecimals(2);
            oran->setRange(0, 100);
        }
        auto *perakende = new TNorvik_cxCurrencyEdit;
        perakende->setObjectName(QStringLiteral("cedPerFiy%1").arg(i));
        perakende->SetDecimalPlaces(2);
        perakende->SetRange(0, 9999999999999.0);
        // A result and not an input: DilimleriHesapla writes it after each change in the table.
        perakende->setEnabled(false);
        grid->addWidget(fiyat, i, 1);
        grid->addWidget(depocu, i, 2);
        grid->addWidget(eczaci, i, 3);
        grid->addWidget(perakende, i, 4);
        // The four lists grow together, one entry per row, so that one index means the same
        // bracket in all of them.
        FMinFiyat << fiyat;
        FDepocuOrani << depocu;
        FEczaciOrani << eczaci;
        FPerFiy << perakende;
        // Connected after the row's ranges are set. DilimleriHesapla reads all six rows at once,
        // so it must not be called while later rows are still missing from the lists.
        connect(fiyat, &QLineEdit::textChanged, this, &TFProgramAyar::DilimleriHesapla);
        connect(depocu, &QDoubleSpinBox::valueChanged, this, &TFProgramAyar::DilimleriHesapla);
        connect(eczaci, &QDoubleSpinBox::valueChanged, this, &TFProgramAyar::DilimleriHesapla);
    }
    dilimForm->addRow(tablo);
}

// Works out the retail column anew for the whole table, since a changed price also changes the
// base of the bracket that follows it.
void TFProgramAyar::DilimleriHesapla()
{
    double onceki = 0;
    for (int i = 0; i < DilimSayisi; ++i) {
        const double fiyat = FMinFiyat.at(i)->Value().toDouble();
        // The first bracket is priced on its full amount, a later one on the part above the
        // bracket before it. Prices of 100 and 250 give the bases 100 and 150.
        const double taban = i == 0 ? fiyat : fiyat - onceki;
        onceki = fiyat;
        FPerFiy.at(i)->SetValue(DilimPerakendeFiyati(taban, FDepocuOrani.at(i)->value(), FEczaciOrani.at(i)->value()));
    }
}

// Checks before saving that the bracket prices rise strictly. At the first pair that does not, it
// tells the user, moves to the edit and returns false, which keeps SaveEntity from storing the
// record.
bool TFProgramAyar::DilimlerSirali()
{
    const QString imalatci = QStringLiteral("İmalatçı Fiyatı (KDV Hariç)");
    for (int k = 0; k + 1 < DilimSayisi; ++k) {
        const double alt = FMinFiyat.at(k)->Value().toDouble();
        const double ust = FMinFiyat.at(k + 1)->Value().toDouble();
        // An upper price of zero means that the bracket is not used, so the pair is passed over:
        // 100, 250, 0, 0, 0, 0 is accepted. Two equal prices are refused.
        if (ust <= 0 || alt < ust)
            continue;
        // Each arg call fills the lowest markers still open, and %2 stands in the text twice. For
        // 100 and 100 in the first two rows the message names bracket 2 first and bracket 1 after
        // it.
        Tools::MessageDialog(QString(), QStringLiteral("%1.Dilim %2(%3 TL),\n%4.Dilim %2(%5 TL) dan küçük ya da eşit olamaz!")
                                            .arg(k + 2)
                                            .arg(imalatci, TEntityControlMapper::FloatText(ust))
                                            .arg(k + 1)
                                            .arg(TEntityControlMapper::FloatText(alt)));
        // Leads to the upper one of the two prices, which is the one the message names first.
        Odakla(PageControl(), FMinFiyat.at(k + 1));
        return false;
    }
    return true;
}

// Builds the SMS page. The five edits show the account of the provider chosen in the list:
// SmsFirmaSecildi carries the account into them and SmsHesabinaYaz carries them back at each
// change.
void TFProgramAyar::BuildSms()
{
    QFormLayout *sayfa = Sayfa(PageControl(), QStringLiteral("SMS Ayarları"));
    // Only the second provider is offered: the first is taken off the list.
    TNorvik_cxComboBox *firma = Degerler<TSmsFirmaTipi>(sayfa, "cbxSMS_Firma", QStringLiteral("Sms firma"), 1, 2);
    // Later code takes the provider from the item's data and not from its position, so the
    // remaining entry keeps its meaning after this removal.
    firma->removeItem(0);
    Secim(sayfa, "chkSMS_PassSor", QStringLiteral("Mesaj gönderimlerinde şifre sormasın"));
    // The order is a contract: SmsFirmaSecildi and SmsHesabinaYaz reach these edits by index, as
    // user name, password, dealer code, keyword and cancellation text.
    FSmsAlanlari << Metin(sayfa, "edtSmsKullaniciAdi", QStringLiteral("Kullanıcı adı"), 100)
                 << Metin(sayfa, "edtSmsSifre", QStringLiteral("Şifresi"), 100, true)
                 << Metin(sayfa, "edtSmsBayiKodu", QStringLiteral("Bayi kodu"), 100)
                 << Metin(sayfa, "edtSmsAnahtarKelime", QStringLiteral("Anahtar kelime"), 100)
                 << Metin(sayfa, "edtSmsIptalMesaji", QStringLiteral("İptal mesajı"), 100);
    // The dealer code is hidden but still filled and read with the others, so a stored code
    // survives a save.
    sayfa->setRowVisible(FSmsAlanlari.at(2), false);
    sayfa->addRow(new QLabel(QStringLiteral("#ANAHTAR#")));
    sayfa->addRow(new QLabel(QStringLiteral("Önizleme: SMS almak istemiyorsanız yazıp 7889'a gönderin.")));
    sayfa->addRow(QStringLiteral("Uyarı : "),
                  new QLabel(QStringLiteral("Yukarıdaki bilgiler SMS kaydınızın açıldığı şekilde yazılmalıdır! "
                                            "(BÜYÜK/küçük harflerine dikkat edilmelidir)")));
    // Connected after the list is cut down, so that building the page does not count as a choice
    // of provider.
    connect(firma, &QComboBox::currentIndexChanged, this, &TFProgramAyar::SmsFirmaSecildi);
    for (QLineEdit *alan : FSmsAlanlari)
        connect(alan, &QLineEdit::textChanged, this, &TFProgramAyar::SmsHesabinaYaz);
}

// The chosen provider's account (a new empty one when it has none) in the five edits.
void TFProgramAyar::SmsFirmaSecildi()
{
    // Without a loaded record or a chosen provider there is no account to show, and the edits stay
    // as they are.
    auto *firma = findChild<QComboBox *>(QStringLiteral("cbxSMS_Firma"));
    if (!FModel || firma->currentIndex() < 0)
        return;
    const auto tip = static_cast<TSmsFirmaTipi>(firma->currentData().toInt());
    TSMSFirma *hesap = FModel->GetSmsFirma(tip);
    if (!hesap) {
        // The new account is put into the record at once, so that SmsHesabinaYaz finds it when the
        // user starts typing.
        FModel->SMSFirma.append(TSMSFirma(tip, QString(), QString(), QString(), QString(), QString()));
        // The address is taken after the append, because growing the list may move its elements.
        hesap = &FModel->SMSFirma.last();
    }
    // Copied out before the first edit is touched; the order follows FSmsAlanlari.
    const QStringList degerler{hesap->KullaniciAdi, hesap->KullaniciSifresi, hesap->BayiKodu, hesap->AnahtarKelime,
                               hesap->IptalMesaji};
    for (int i = 0; i < FSmsAlanlari.size(); ++i) {
        // Without the blocker, setting the first edit would call SmsHesabinaYaz, which writes all
        // five edits. The four that still show the previous account would then overwrite the new
        // one.
        const QSignalBlocker sessiz(FSmsAlanlari.at(i));
        FSmsAlanlari.at(i)->setText(degerler.at(i));
    }
}

// Runs at each change in one of the five edits and copies all five into the account of the chosen
// provider. The record in memory is thus up to date while the user types; it reaches the database
// with SaveEntity.
void TFProgramAyar::SmsHesabinaYaz()
{
    auto *firma = findChild<QComboBox *>(QStringLiteral("cbxSMS_Firma"));
    if (!FModel || firma->currentIndex() < 0)
        return;
    TSMSFirma *hesap = FModel->GetSmsFirma(static_cast<TSmsFirmaTipi>(firma->currentData().toInt()));
    // An account is created when a provider is chosen and not here, so without one the text is
    // simply not taken over.
    if (!hesap)
        return;
    hesap->KullaniciAdi = FSmsAlanlari.at(0)->text();
    hesap->KullaniciSifresi = FSmsAlanlari.at(1)->text();
    hesap->BayiKodu = FSmsAlanlari.at(2)->text();
    hesap->AnahtarKelime = FSmsAlanlari.at(3)->text();
    hesap->IptalMesaji = FSmsAlanlari.at(4)->text();
}

// Builds the POS page; its settings sit inside a group that carries its own check box for using
// the POS at all.
void TFProgramAyar::BuildPos()
{
    QFormLayout *sayfa = Sayfa(PageControl(), QStringLiteral("POS Ayarları"));
    QFormLayout *pos = nullptr;
    Grup(sayfa, "gbxUsePos", QStringLiteral("Pos Kullanılsın"), &pos, true);
    auto *dizin = new TNorvik_cxFolderEdit;
    dizin->setObjectName(QStringLiteral("bedKaydedilecekDizin"));
    pos->addRow(QStringLiteral("Kaydedileceği Dizin"), dizin);
    Degerler<TYazUyariGelsin>(pos, "cbxYaziciUyarisi", QStringLiteral("Yazıcı uyarısı"), 1, 3);
    Secim(pos, "chkMUcretGoster", QStringLiteral("Reçetede muayene ücreti indirim olarak görünsün"));
}

// Builds the backup page. The three folders do not come from the parameter record: the first is
// the program's own backup folder, the other two are kept in the backup ini file of this computer.
void TFProgramAyar::BuildYedek()
{
    QFormLayout *sayfa = Sayfa(PageControl(), QStringLiteral("Yedek Ayarları"));
    sayfa->addRow(new QLabel(QStringLiteral("Yedeklerinizi eğer ağ üzerindeki bir bilgisayara - Terminale - alacaksanız;  ")));
    sayfa->addRow(new QLabel(QStringLiteral("Yedek alım esnasında mutlaka terminal bilgisayarlarınızın açık olmasına dikkat ediniz.")));
    Degerler<TYedekSekli>(sayfa, "cbxYedekSekli", QStringLiteral("Otomatik yedek alma şekli"), 1, 2);
    Sayi(sayfa, "sedYedekPeriyodu", QStringLiteral("Otomatik yedek aralığı (Gün)"), 99);
    Sayi(sayfa, "sedYedekSayisi", QStringLiteral("Saklanacak yedek sayısı (Adet)"), 99);
    // Display only: LoadModel fills it from TDatabaseBackup::BackupFolder, and IniDosyalariniYaz
    // writes back just the second and third folders.
    Metin(sayfa, "edtYedekDizini1", QStringLiteral("1.Yedek dizini"))->setEnabled(false);
    for (const char *name : {"bedYedekDizini2", "bedYedekDizini3"}) {
        auto *dizin = new TNorvik_cxFolderEdit;
        dizin->setObjectName(QString::fromLatin1(name));
        // The caption's number is the last character of the object name: name[14] of
        // "bedYedekDizini2" is '2'. A name of another length would need another index.
        sayfa->addRow(QStringLiteral("%1.Yedek dizini").arg(name[14]), dizin);
    }
    Secim(sayfa, "chkYedekOtomatik", QStringLiteral("Yedek alırken sorma OTOMATİK olarak yedek al"));
}

// Builds the e-document page: use and scenario, the integrator's web service, the invoice series,
// the signature and logo pictures and the custom XSLT files. Which of these parts show depends on
// the chosen kind of use and is decided in EBelgeGorunumu.
void TFProgramAyar::BuildEBelge()
{
    QFormLayout *sayfa = Sayfa(PageControl(), QStringLiteral("E-Belge Parametreleri"));
    TNorvik_cxComboBox *kullanim =
        Degerler<TEFaturaKullanimTipi>(sayfa, "cbxEFaturaKullanimi", QStringLiteral("E-Fatura/E-Arşiv Kullanımı"), 0, 2);
    TNorvik_cxComboBox *senaryo =
        Degerler<TEFaturaSenaryo>(sayfa, "cbxVarsayilanSenaryo", QStringLiteral("Varsayılan Senaryo"), 0, 1);
    TNorvik_cxDateEdit *tarih = Tarih(sayfa, "dtEFaturaTarih", QStringLiteral("e-Fatura Giriş Tarihi"));
    // The user cannot type this date; it comes from the record or from the integrator's answer in
    // Sorgula.
    tarih->setReadOnly(true);
    btnTarihGetir = Dugme(sayfa, "btnTarihGetir", QStringLiteral("Tarih Getir"));
    btnCariKartlariKontrol = Dugme(sayfa, "btnCariKartlariKontrol", QStringLiteral("Cari Kartları Kontrol Et"));
    btnEFaturaKontrol = Dugme(sayfa, "btnEFaturaKontrol", QStringLiteral("e-Fatura Aktivasyonu Kontrol Et"));

    TNorvik_cxGroupBox *webServis = Grup(sayfa, "gbxWebServisBilgileri", QStringLiteral("Web Servis Bilgileri"), &FWebServis);
    Metin(FWebServis, "edtEBelgeSirketKodu", QStringLiteral("Şirket Kodu"), 100);
    Metin(FWebServis, "edtEBelgeUserName", QStringLiteral("Kullanıcı Adı"), 100);
    Metin(FWebServis, "edtEBelgePassword", QStringLiteral("Şifre"), 100, true);
    chkSifreleriGoster = new QCheckBox(QStringLiteral("Şifreleri Göster"));
    chkSifreleriGoster->setObjectName(QStringLiteral("chkSifreleriGoster"));
    FWebServis->addRow(chkSifreleriGoster);
    SifreGoster(chkSifreleriGoster, this, {QStringLiteral("edtEBelgePassword")});
    Metin(FWebServis, "edtDpWebAdress", QStringLiteral("Web Servis Adresi"), 100);
    Metin(FWebServis, "edteFinansEFaturaWebAdress", QStringLiteral("eFatura Web Servis Adresi"), 100);
    Metin(FWebServis, "edteFinansEArsivWebAdress", QStringLiteral("eArşiv Web Servis Adresi"), 100);

    QFormLayout *varsayilan = nullptr;
    gbxVarsayilanDegerler = Grup(sayfa, "gbxVarsayilanDegerler", QStringLiteral("Varsayılan Değerler"), &varsayilan);
    // The default series form one group for SeriKontrol, which compares their first two
    // characters.
    FVarsayilanSeriler << Metin(varsayilan, "edtEFaturaBasSeri", QStringLiteral("E-Fatura Başlangıç Seri"), 3)
                       << Metin(varsayilan, "edtEArsivBasSeri", QStringLiteral("E-Arşiv Başlangıç Seri"), 3)
                       << Metin(varsayilan, "edtEArsivInternetBasSeri", QStringLiteral("E-Arşiv Internet Başlangıç Seri"), 3)
                       << Metin(varsayilan, "edtSgkBasSeri", QStringLiteral("SGK Başlangıç Seri"), 3)
                       << Metin(varsayilan, "edtGkkBasSeri", QStringLiteral("GKK Başlangıç Seri"), 3);

    QFormLayout *tipForm = nullptr;
    TNorvik_cxGroupBox *tipGrubu = Grup(sayfa, "gbxFaturaTipineGoreSeriNoTakibi",
                                        QStringLiteral("Fatura Tipine Göre Seri Numarası Takibi"), &tipForm, true);
    auto *tipTablo = new QWidget;
    auto *grid = new QGridLayout(tipTablo);
    grid->addWidget(new QLabel(QStringLiteral("e-Fatura")), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("e-Arşiv")), 0, 2);
    struct TSatir {
        QString Baslik;
        const char *EFatura;
        const char *EArsiv;
        int Uzunluk;
    };
    // A null name means that this invoice type has no e-archive series. The number is the length
    // limit for the edits of the row.
    const QList<TSatir> satirlar{
        {QStringLiteral("Özel Kurum"), "edtEFaturaOzelKurumBasSeri", "edtEArsivOzelKurumBasSeri", 2},
        {QStringLiteral("SGK Kurum"), "edtEFaturaSGKKurumBasSeri", nullptr, 3},
        {QStringLiteral("İade"), "edtEFaturaIadeBasSeri", "edtEArsivIadeBasSeri", 2},
        {QStringLiteral("Şahıs"), "edtEFaturaSahisBasSeri", "edtEArsivSahisBasSeri", 2},
        {QStringLiteral("GKK Kurum"), "edtEFaturaGKKKurumBasSeri", nullptr, 3}};
    for (int r = 0; r < satirlar.size(); ++r) {
        const TSatir &satir = satirlar.at(r);
        grid->addWidget(new QLabel(satir.Baslik), r + 1, 0);
        int sutun = 1;
        for (const char *name : {satir.EFatura, satir.EArsiv}) {
            if (name) {
                auto *edit = new TNorvik_cxTextEdit;
                edit->setObjectName(QString::fromLatin1(name));
                edit->setMaxLength(satir.Uzunluk);
                grid->addWidget(edit, r + 1, sutun);
                FTipSerileri << edit;
            }
            // Counted up for a missing edit as well, so the column goes on matching its heading.
            ++sutun;
        }
    }
    tipForm->addRow(tipTablo);
    const QString ilkIki = QStringLiteral("Değerleri kontrol ediniz. Serilerin ilk 2 karakteri benzersiz olmalı.");
    const QString benzersiz = QStringLiteral("Değerleri kontrol ediniz. Seriler benzersiz olmalı.");
    // The handlers get the object names of the whole group and look the edits up when they run.
    // The lists are complete before the first connection copies them.
    QStringList varsayilanAdlar, tipAdlar;
    for (QLineEdit *e : FVarsayilanSeriler)
        varsayilanAdlar << e->objectName();
    for (QLineEdit *e : FTipSerileri)
        tipAdlar << e->objectName();
    // textEdited reports the user's typing but not setText or clear. Loading a record therefore
    // raises no warning, and the emptying in SeriKontrol does not call the check again.
    for (QLineEdit *e : FVarsayilanSeriler)
        connect(e, &QLineEdit::textEdited, this, [this, e, varsayilanAdlar, ilkIki] { SeriKontrol(e, varsayilanAdlar, 2, ilkIki); });
    // Series per invoice type are compared over their full length, which is what -1 stands for.
    for (QLineEdit *e : FTipSerileri)
        connect(e, &QLineEdit::textEdited, this, [this, e, tipAdlar, benzersiz] { SeriKontrol(e, tipAdlar, -1, benzersiz); });
    // The two ways of numbering exclude each other: with series per invoice type switched on, the
    // default series cannot be edited. LoadModel sets the same state for the loaded record.
    connect(tipGrubu, &TNorvik_cxGroupBox::OnCheckClick, this,
            [this, tipGrubu] { gbxVarsayilanDegerler->setEnabled(!tipGrubu->CheckValue()); });

    QFormLayout *imza = nullptr;
    TNorvik_cxGroupBox *imzaGrubu = Grup(sayfa, "gbxEArsivImza", QStringLiteral("e-Arşiv İmza"), &imza);
    imgImza = new TNorvik_cxImage;
    imgImza->setObjectName(QStringLiteral("imgImza"));
    imza->addRow(imgImza);
    btnImzaEkle = Dugme(imza, "btnImzaEkle", QStringLiteral("Resim Ekle"));
    btnImzaKaldir = Dugme(imza, "btnImzaKaldir", QStringLiteral("Resim Kaldır"));
    imza->addRow(new QLabel(QStringLiteral("Desteklenen Formatlar : (*.jpg); (*.jpeg)")));
    QFormLayout *logo = nullptr;
    TNorvik_cxGroupBox *logoGrubu = Grup(sayfa, "gbxEczaneLogo", QStringLiteral("Eczane Logo"), &logo);
    imgLogo = new TNorvik_cxImage;
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    logo->addRow(imgLogo);
    btnLogoEkle = Dugme(logo, "btnLogoEkle", QStringLiteral("Resim Ekle"));
    btnLogoKaldir = Dugme(logo, "btnLogoKaldir", QStringLiteral("Resim Kaldır"));
    logo->addRow(new QLabel(QStringLiteral("Desteklenen Formatlar : (*.jpg); (*.jpeg)")));

    QFormLayout *xslt = nullptr;
    TNorvik_cxGroupBox *xsltGrubu = Grup(sayfa, "gbxOzelXslt", QStringLiteral("Özel XSLT Değerleri"), &xslt);
    lblEFaturaXslt = new QLabel;
    lblEFaturaXslt->setObjectName(QStringLiteral("lblEFaturaXslt"));
    xslt->addRow(QStringLiteral("e-Fatura Özel XSLT"), lblEFaturaXslt);
    btnEFaturaXsltYukle = Dugme(xslt, "btnEFaturaXsltYukle", QStringLiteral("Dosya Yükle"));
    btnEFaturaXsltSil = Dugme(xslt, "btnEFaturaXsltSil", QStringLiteral("Dosya Sil"));
    lblEArsivXslt = new QLabel;
    lblEArsivXslt->setObjectName(QStringLiteral("lblEArsivXslt"));
    xslt->addRow(QStringLiteral("e-Arşiv Özel XSLT"), lblEArsivXslt);
    btnEArsivXsltYukle = Dugme(xslt, "btnEArsivXsltYukle", QStringLiteral("Dosya Yükle"));
    btnEArsivXsltSil = Dugme(xslt, "btnEArsivXsltSil", QStringLiteral("Dosya Sil"));

    // The parts that make sense only while e-invoices are in use. EBelgeGorunumu shows or hides
    // them together, so a new part of this page that depends on the use belongs in this list.
    FEBelgeGruplari = {webServis, gbxVarsayilanDegerler, xsltGrubu, tipGrubu, senaryo, tarih, btnTarihGetir,
                       imzaGrubu, logoGrubu, btnCariKartlariKontrol, btnEFaturaKontrol};
    // Only the user's choice fills in the integrator's addresses.
    connect(kullanim, &QComboBox::activated, this, [this, kullanim] {
        EntegratorSecildi(kullanim->currentData().toInt());
    });

    connect(btnTarihGetir, &QPushButton::clicked, this, UserAction([this] { Sorgula(); }));
    connect(btnEFaturaKontrol, &QPushButton::clicked, this, UserAction([this] { Sorgula(); }));
    connect(btnCariKartlariKontrol, &QPushButton::clicked, this, UserAction([this] { CariKartlariKontrolEt(); }));
    connect(btnImzaEkle, &QPushButton::clicked, this, UserAction([this] { ResimEkle(false); }));
    connect(btnLogoEkle, &QPushButton::clicked, this, UserAction([this] { ResimEkle(true); }));
    connect(btnImzaKaldir, &QPushButton::clicked, this, UserAction([this] { ResimKaldir(false); }));
    connect(btnLogoKaldir, &QPushButton::clicked, this, UserAction([this] { ResimKaldir(true); }));
    connect(btnEFaturaXsltYukle, &QPushButton::clicked, this, UserAction([this] { XsltYukle(false); }));
    connect(btnEArsivXsltYukle, &QPushButton::clicked, this, UserAction([this] { XsltYukle(true); }));
    connect(btnEFaturaXsltSil, &QPushButton::clicked, this, UserAction([this] { XsltSil(false); }));
    connect(btnEArsivXsltSil, &QPushButton::clicked, this, UserAction([this] { XsltSil(true); }));
}

// A series whose first aKarakter characters (all of them: -1) another
// series of its group shares is refused and emptied.
void TFProgramAyar::SeriKontrol(QLineEdit *aEdit, const QStringList &aGrup, int aKarakter, const QString &aMesaj)
{
    // An empty series clashes with nothing, so any number of them may stay empty.
    const QString metin = aEdit->text();
    if (metin.isEmpty())
        return;
    // The edit is a member of its own group and counts itself, so 1 means unique and 2 means that
    // another one has the same beginning. With "EFA" present, typing "EF" into a second default
    // series reaches 2 and empties that edit.
    int ayni = 0;
    for (const QString &name : aGrup)
        if (Edit(this, name)->text().left(aKarakter) == metin.left(aKarakter))
            ++ayni;
    if (ayni < 2)
        return;
    Tools::MessageDialog(kUyari, aMesaj);
    aEdit->clear();
}

// Shows what suits the chosen kind of use: nothing of the e-document parts when they are not used,
// otherwise the shared parts plus the address edits of the chosen integrator.
void TFProgramAyar::EBelgeGorunumu(int aKullanimTipi)
{
    for (QWidget *w : FEBelgeGruplari) {
        w->setVisible(aKullanimTipi != efktKullanilmayacak);
        // A widget that sits directly in a form layout has its whole row switched, so that its
        // caption and spacing disappear with it. Others are covered by setVisible alone.
        if (auto *satir = qobject_cast<QFormLayout *>(w->parentWidget() ? w->parentWidget()->layout() : nullptr))
            satir->setRowVisible(w, aKullanimTipi != efktKullanilmayacak);
    }
    FWebServis->setRowVisible(Edit(this, QStringLiteral("edtEBelgeSirketKodu")), aKullanimTipi == efktDigitalPlanet);
    FWebServis->setRowVisible(Edit(this, QStringLiteral("edtDpWebAdress")), aKullanimTipi == efktDigitalPlanet);
    for (const char *name : {"edteFinansEFaturaWebAdress", "edteFinansEArsivWebAdress"})
        FWebServis->setRowVisible(Edit(this, QString::fromLatin1(name)), aKullanimTipi == efktEFinans);
}

void TFProgramAyar::EntegratorSecildi(int aKullanimTipi)
{
    // The rows are switched before the addresses are filled in, and also when no host is set for
    // the integrator.
    EBelgeGorunumu(aKullanimTipi);
    // The addresses are filled in only where the installation names the service's host.
    if (aKullanimTipi == efktDigitalPlanet) {
        const QString host = Tools::ReadProgramAyarIni(kDigitalPlanetAyari).trimmed();
        // Adding the separator and chopping it off again leaves the host without a closing slash,
        // whether it was typed as "host" or as "host/", so the path appended here begins with
        // exactly one. An unset host leaves the present text alone.
        if (!host.isEmpty())
            Edit(this, QStringLiteral("edtDpWebAdress"))->setText(SonaAyirac(host).chopped(1) + QStringLiteral("/IntegrationService.asmx"));
    } else if (aKullanimTipi == efktEFinans) {
        const QString host = Tools::ReadProgramAyarIni(kEFinansAyari).trimmed();
        // Both services of this integrator live on the same host and differ in their paths alone.
        if (!host.isEmpty()) {
            const QString kok = SonaAyirac(host).chopped(1);
            Edit(this, QStringLiteral("edteFinansEFaturaWebAdress"))->setText(kok + QStringLiteral("/connector/ws/connectorService?wsdl"));
            Edit(this, QStringLiteral("edteFinansEArsivWebAdress"))->setText(kok + QStringLiteral("/earsiv/ws/EarsivWebService?wsdl"));
        }
    }
}

// "Tarih Getir" and "e-Fatura Aktivasyonu Kontrol Et".
void TFProgramAyar::Sorgula()
{
    // The query works with the saved account and not with the text on the page, so pending changes
    // would give an answer for the old account.
    if (InputControlManager()->Modified()) {
        Tools::MessageDialog(kUyari, QStringLiteral("Sorgulama için öncelikle değişiklikleri kaydetmelisiniz."));
        return;
    }
    const TEczaneParametreleri *eczane = TAppManager::GetInstance().EczaneParametreleri();
    if (!FModel || !eczane)
        return;
    // The kind of use is taken from the record, which matches the page once no change is pending.
    const int entegrator = FModel->EFaturaKullanimTipi;
    const QString vergiNo = eczane->VerNosu.trimmed();
    // Without an integrator or a tax number there is nothing to ask, and the click ends without a
    // message.
    if ((entegrator != efktDigitalPlanet && entegrator != efktEFinans) || vergiNo.isEmpty())
        return;
    const QString baslik = entegrator == efktEFinans ? QStringLiteral("e-Finans Uyarı") : kUyari;
    // The integrators' query is the e-document library's, installed at start-up.
    if (!EFaturaMukellefi::SorguVar()) {
        Tools::MessageDialog(baslik, QStringLiteral("e-Fatura kullanıcı sorgulaması bu sürümde yapılamıyor."));
        return;
    }
    TEFaturaMukellefi sonuc;
    try {
        sonuc = EFaturaMukellefi::Sorgula(TEFaturaKullanimTipi(entegrator), vergiNo);
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        Tools::MessageDialog(baslik, e.Message());
        return;
    } catch (const std::exception &e) {
        Tools::MessageDialog(baslik, HataMesaji(e));
        return;
    }
    // The answer has two levels: Basarili tells whether the query worked, and Mevcut, tested after
    // it, whether the taxpayer was found.
    if (!sonuc.Basarili) {
        Tools::MessageDialog(baslik, sonuc.Aciklama);
        return;
    }
    if (!sonuc.Mevcut)
        return;
    // The date is placed in the edit only; it enters the record when the user saves.
    findChild<TNorvik_cxDateEdit *>(QStringLiteral("dtEFaturaTarih"))->SetDate(sonuc.KayitZamani.date());
    // The positive answer stays visible on the button itself, in green and bold, for as long as
    // this window lives, since nothing here sets it back.
    QPalette renk = btnEFaturaKontrol->palette();
    renk.setColor(QPalette::ButtonText, QColor(0x00, 0x80, 0x00));
    btnEFaturaKontrol->setPalette(renk);
    QFont yazi = btnEFaturaKontrol->font();
    yazi.setBold(true);
    btnEFaturaKontrol->setFont(yazi);
    btnEFaturaKontrol->setText(QStringLiteral("e-Fatura Kullanılabilir."));
}

// "Cari Kartları Kontrol Et": the integrator's list of all e-invoice users
// marks the account and institution cards it names.
void TFProgramAyar::CariKartlariKontrolEt()
{
    // Asked before anything is downloaded; a refusal changes nothing.
    if (!Tools::ConfirmationDialog(
            kOnay, QStringLiteral("Vergi numarası alanında boşluk kullanarak açılmış olan cari kartlar kontrol "
                                  "edilemeyecektir.\r\nÖrnek: 123 456 7 890 gibi yazılmışlar kontrol edilmez!\r\n\r\n"
                                  "Bu işlem zaman alabilir. Lütfen bekleyin\r\n\r\nDevam etmek istiyor musunuz?")))
        return;
    if (!EFaturaKullaniciListesi::IndiriciVar()) {
        Tools::MessageDialog(kUyari, QStringLiteral("e-Fatura kullanıcı listesinin alınması bu sürümde yapılamıyor."));
        return;
    }
    try {
        // The list is first downloaded to a file and then applied from it. When the download
        // raises, no card is touched.
        EFaturaKullaniciListesi::Indir();
        const QString dosya = EFaturaKullaniciListesi::Dosyasi();
        // Applied only when the download has left a file behind.
        if (QFile::exists(dosya)) {
            TCariBaseService cariler;
            EFaturaKullaniciListesi::Uygula(dosya, cariler);
        }
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        Tools::MessageDialog(kUyari, e.Message());
    } catch (const std::exception &e) {
        Tools::MessageDialog(kUyari, QString::fromUtf8(e.what()));
    }
}

// Shows a picture from its stored bytes. No bytes, or bytes that are not a picture, empty the
// display, so the previous picture cannot remain there by mistake.
void TFProgramAyar::ResimGoster(TNorvik_cxImage *aImage, const QByteArray &aBytes)
{
    QPixmap resim;
    if (aBytes.isEmpty() || !resim.loadFromData(aBytes))
        aImage->clear();
    else
        aImage->setPixmap(resim.scaled(160, 160, Qt::KeepAspectRatio));
}

// Takes a picture from a file for the signature or, with aLogo, for the logo. It is stored at once
// through its own service, so neither the form's save nor leaving the form without saving affects
// it.
void TFProgramAyar::ResimEkle(bool aLogo)
{
    if (!FImza || !FLogo)
        return;
    const QString dosya = DosyaSec(QStringLiteral("Resim Ekle"), Tools::GetRunningPath(), kResimFiltresi);
    if (dosya.isEmpty())
        return;
    try {
        // Rounded to two decimals before the comparison: 256005 bytes are 250.00 KB and pass,
        // 256006 bytes are 250.01 KB and are refused. The size is checked before the file is read
        // into memory.
        const double kb = std::round(QFileInfo(dosya).size() / 1024.0 * 100) / 100;
        if (kb > ResimSiniriKB) {
            Tools::MessageDialog(kUyari, QStringLiteral("Dosya boyutu 250 KB'den fazla olmamalı!"));
            return;
        }
        QFile file(dosya);
        if (!file.open(QIODevice::ReadOnly))
            throw Exception(QStringLiteral("%1 dosyası okunamadı.").arg(dosya));
        const QByteArray bytes = file.readAll();
        // Decoded as a trial before the record is touched, so a file that is no picture leaves the
        // stored one in place. What is stored is the file's own bytes and not this decoded copy.
        QPixmap resim;
        if (!resim.loadFromData(bytes))
            throw Exception(QStringLiteral("%1 bir resim dosyası değil.").arg(QFileInfo(dosya).fileName()));
        if (aLogo) {
            FLogo->Logo = bytes;
            FLogoService->SaveParametre(*FLogo);
            // The record here and the program-wide copy are separate objects, so the latter is
            // loaded anew after the save for the rest of the program to see the new logo.
            TAppManager::GetInstance().EFaturaLogoParametreleriniYukle();
        } else {
            FImza->Imza = bytes;
            FImzaService->SaveParametre(*FImza);
            TAppManager::GetInstance().EArsivImzaParametreleriniYukle();
        }
        ResimGoster(aLogo ? imgLogo : imgImza, bytes);
    } catch (const Exception &e) {
        Tools::MessageDialog(kUyari, e.Message());
    }
}

// The counterpart of ResimEkle: empty bytes are saved in place of the picture, and the record
// itself remains. The change is stored at once.
void TFProgramAyar::ResimKaldir(bool aLogo)
{
    if (!FImza || !FLogo)
        return;
    if (aLogo) {
        FLogo->Logo.clear();
        FLogoService->SaveParametre(*FLogo);
        TAppManager::GetInstance().EFaturaLogoParametreleriniYukle();
    } else {
        FImza->Imza.clear();
        FImzaService->SaveParametre(*FImza);
        TAppManager::GetInstance().EArsivImzaParametreleriniYukle();
    }
    (aLogo ? imgLogo : imgImza)->clear();
}

// Reads a custom XSLT file into the e-archive or the e-invoice record and saves that record at
// once, apart from the form's own save. The program-wide copy is then loaded anew, and the label
// shows the new state.
void TFProgramAyar::XsltYukle(bool aEArsiv)
{
    if (!FEFatura || !FEArsiv)
        return;
    const QString dosya = DosyaSec(QStringLiteral("Dosya Yükle"), Tools::GetRunningPath(), kXsltFiltresi);
    if (dosya.isEmpty())
        return;
    // Opened before the record is touched, so a file that cannot be opened leaves the loaded XSLT
    // as it was.
    QFile file(dosya);
    if (!file.open(QIODevice::ReadOnly)) {
        Tools::MessageDialog(kUyari, QStringLiteral("%1 dosyası okunamadı.").arg(dosya));
        return;
    }
    if (aEArsiv) {
        FEArsiv->Xslt = file.readAll();
        FEArsivService->SaveParametre(*FEArsiv);
        TAppManager::GetInstance().EArsivParametreleriniYukle();
    } else {
        FEFatura->Xslt = file.readAll();
        FEFaturaService->SaveParametre(*FEFatura);
        TAppManager::GetInstance().EFaturaParametreleriniYukle();
    }
    XsltDurumu();
}

// Saves the record with an empty XSLT, which XsltDurumu and the records treat as "none loaded".
// The other document type is not touched.
void TFProgramAyar::XsltSil(bool aEArsiv)
{
    if (!FEFatura || !FEArsiv)
        return;
    if (aEArsiv) {
        FEArsiv->Xslt.clear();
        FEArsivService->SaveParametre(*FEArsiv);
        TAppManager::GetInstance().EArsivParametreleriniYukle();
    } else {
        FEFatura->Xslt.clear();
        FEFaturaService->SaveParametre(*FEFatura);
        TAppManager::GetInstance().EFaturaParametreleriniYukle();
    }
    XsltDurumu();
}

// The labels follow the records in memory. A record that is not loaded counts as having no XSLT.
void TFProgramAyar::XsltDurumu()
{
    lblEFaturaXslt->setText(FEFatura && !FEFatura->Xslt.isEmpty() ? kXsltYuklu : kXsltYukluDegil);
    lblEArsivXslt->setText(FEArsiv && !FEArsiv->Xslt.isEmpty() ? kXsltYuklu : kXsltYukluDegil);
}

// Builds the page with the optician's company name and facility code; it needs no handlers of its
// own.
void TFProgramAyar::BuildOptik()
{
    QFormLayout *sayfa = Sayfa(PageControl(), QStringLiteral("Optisyen Bilgileri"));
    Metin(sayfa, "edtOptikFirmaAdi", QStringLiteral("Optik Firma Adı "), 100);
    Metin(sayfa, "edtOptikTesisKodu", QStringLiteral("Optik Tesis Kodu"), 100);
}

// Builds the page for the fiscal cash register (OKC): two boxes for its use, in retail and in
// prescription sales, and a group with the connection, the receipt limit, the printer and the
// default departments. The group's check follows the two boxes through ServisDisiGoster.
void TFProgramAyar::BuildOkc()
{
    QFormLayout *sayfa = Sayfa(PageControl(), QStringLiteral("OKC Ayarları"));
    const QPixmap uyari = style()->standardPixmap(QStyle::SP_MessageBoxWarning);
    // Makes a use box together with the row beneath it that tells the user it is out of service.
    // The label's name comes from the box's name without its first nine characters:
    // "chkUseOKCPerakende" gives "lblPerakendeServisDisi".
    const auto kullanim = [&](const char *aName, const QString &aCaption, QLabel **aServisDisi) {
        QCheckBox *kutu = Secim(sayfa, aName, aCaption);
        auto *satir = new QWidget;
        auto *yatay = new QHBoxLayout(satir);
        yatay->setContentsMargins(0, 0, 0, 0);
        auto *resim = new QLabel;
        resim->setPixmap(uyari);
        *aServisDisi = new QLabel(kServisDisi);
        (*aServisDisi)->setObjectName(QStringLiteral("lbl%1ServisDisi").arg(QString::fromLatin1(aName).mid(9)));
        yatay->addWidget(resim);
        yatay->addWidget(*aServisDisi);
        yatay->addStretch();
        sayfa->addRow(satir);
        // The picture follows its text.
        connect(kutu, &QCheckBox::toggled, resim, [resim, kutu] { resim->setVisible(!kutu->isChecked()); });
        // clicked comes from the user's action and not from setChecked, so loading a record
        // neither notes a time nor asks for a confirmation. toggled, used for the picture above,
        // comes in both cases.
        connect(kutu, &QCheckBox::clicked, this, [this, kutu] { RunUserAction([this, kutu] { OkcKullanimDegisti(kutu); }); });
        return kutu;
    };
    chkUseOKCPerakende = kullanim("chkUseOKCPerakende", QStringLiteral("Perakende Satışlarda OKC Kullanılsın"),
                                  &lblPerakendeServisDisi);
    chkUseOKCRecete = kullanim("chkUseOKCRecete", QStringLiteral("Reçeteli Satışlarda OKC Kullanılsın"), &lblReceteServisDisi);

    QFormLayout *okc = nullptr;
    gbxOkcAyarlari = Grup(sayfa, "gbxOkcAyarlari", QStringLiteral("OKC Ayarları"), &okc, true);
    chkOkcBagli = Secim(okc, "chkOkcBagli", QStringLiteral("OKC Bu Bilgisayara Bağlı"));
    auto *klasor = new TNorvik_cxFolderEdit;
    klasor->setObjectName(QStringLiteral("bedOkcKlasor"));
    edtOkcKlasor = klasor;
    okc->addRow(QStringLiteral("İletişim Klasörü"), klasor);
    Tutar(okc, "cedOkcMaxFisTutari", QStringLiteral("Max. Fiş Tutarı"), 99999999);
    cbxOkcYazici = Liste(okc, "cbxOkcYazici", QStringLiteral("Okc Bilgi Fişi İçin Varsayılan Yazıcı"));
    QFormLayout *departman = nullptr;
    Grup(okc, "gbxVarsayilanDepartmanlar", QStringLiteral("Varsayılan Departman Tanımları"), &departman);
    // The three department lists share the department service but have a provider each.
    const auto liste = [&](const char *aName, const QString &aCaption) {
        auto *combo = new TNorvik_cxEntityComboBox;
        combo->setObjectName(QString::fromLatin1(aName));
        combo->SetProvider(std::make_shared<TStokDepartmanProvider>(FStokService->DepartmanService()), false, false);
        departman->addRow(aCaption, combo);
        return combo;
    };
    cbxOkcHKPDepartman = liste("cbxOkcHKPDepartman", QStringLiteral("H.K.P için departman"));
    cbxOkcFiyatFarkiDepartman = liste("cbxOkcFiyatFarkiDepartman", QStringLiteral("Fiyat Farkı için departman"));
    cbxOkcMuayeneUcretiDepartman = liste("cbxOkcMuayeneUcretiDepartman", QStringLiteral("Muayene Ücreti için departman"));
    // A department defined through one list's button shows in all three.
    for (TNorvik_cxEntityComboBox *combo : {cbxOkcHKPDepartman, cbxOkcFiyatFarkiDepartman, cbxOkcMuayeneUcretiDepartman})
        combo->Properties().SetFuncOfEditFormClosed([this](int) {
            for (TNorvik_cxEntityComboBox *c : {cbxOkcHKPDepartman, cbxOkcFiyatFarkiDepartman, cbxOkcMuayeneUcretiDepartman}) {
                // The choice is remembered by its id before the reload and selected again after
                // it, as positions can shift when a department is added.
                const int id = c->GetSelectedItemId();
                c->LoadItems();
                c->ChangeSelectedItem(id);
            }
        });
    connect(chkOkcBagli, &QCheckBox::clicked, this, &TFProgramAyar::OkcBagliDegisti);
}

void TFProgramAyar::OkcBagliDegisti(bool aBagli)
{
    if (aBagli) {
        // A register connected to this computer uses the program's own exchange folder, so the
        // path is not left to the user: the folder is created if need be, entered and locked.
        const QString klasor = SonaAyirac(OkcTools::GetOkcXmlPath());
        QDir().mkpath(klasor);
        edtOkcKlasor->setText(klasor);
        edtOkcKlasor->setEnabled(false);
        edtOkcKlasor->setVisible(true);
    } else {
        edtOkcKlasor->setEnabled(true);
        edtOkcKlasor->setVisible(false);
    }
}

// Brings the two out-of-service labels and the settings group in line with the use boxes. It must
// be called after each change of a box, as the labels, unlike the pictures beside them, are not
// connected to it.
void TFProgramAyar::ServisDisiGoster()
{
    lblPerakendeServisDisi->setVisible(!chkUseOKCPerakende->isChecked());
    lblReceteServisDisi->setVisible(!chkUseOKCRecete->isChecked());
    // One box is enough to switch the group on: either kind of sale needs the same register
    // settings.
    gbxOkcAyarlari->SetCheckValue(chkUseOKCPerakende->isChecked() || chkUseOKCRecete->isChecked());
}

// A use box clicked by the user: the moment is noted; switching on needs the
// user's confirmation of what a fiscal receipt means.
void TFProgramAyar::OkcKullanimDegisti(QCheckBox *aKutu)
{
    if (!FModel)
        return;
    // Only a click calls here: setting the box below does not come back.
    const bool secildi = aKutu->isChecked();
    if (secildi)
        FModel->UseOKCCheckedDate = QDateTime::currentDateTime();
    else
        FModel->UseOKCUnCheckedDate = QDateTime::currentDateTime();
    // The page already shows the new state while the user reads the question below.
    ServisDisiGoster();
    // Switching off needs no confirmation.
    if (!secildi)
        return;
    const QString metin = QStringLiteral(
        "OKC Kullanılsın işaretlendiğinde;\n\n"
        "Perakende ve reçeteli satışlarda mali fiş (ÖKC fişi) kesilebilir. Kanun gereği her satışta, satış anında "
        "fiş kesilmesi zorunludur.\n"
        "Medula tarafından tek seferde tamamlanmayan reçeteler ile fiş kesilmeden yapılan perakende satışlar "
        "kayıtlı kalır; fişsiz perakende satışlar stoktan düşmeden \"GEÇİCİ SATIŞ\" olarak saklanır. "
        "Bu kayıtların sorumluluğu eczaneye aittir.");
    if (Tools::CreateCustomDialog(QStringLiteral("OKC Kullanımı"), metin, {mbYes, mbCancel},
                                  {QStringLiteral("&Onaylıyorum"), QStringLiteral("&Vazgeç")}) == mrYes)
        return;
    // Any answer but the approval takes the tick back. The labels and the group have to be
    // refreshed again, because they were already set for the ticked box.
    aKutu->setChecked(false);
    ServisDisiGoster();
    InputControlManager()->SetModified(false);
}

// Fills a printer list with the printers this computer has now and selects the saved one.
void TFProgramAyar::YazicilariDoldur(QComboBox *aListe, const QString &aKayitli)
{
    aListe->clear();
    const QStringList yazicilar = QPrinterInfo::availablePrinterNames();
    aListe->addItems(yazicilar);
    // lastIndexOf gives -1 for a printer that is no longer installed, and -1 selects nothing, just
    // as for an empty name. Another printer is therefore not chosen in its place.
    aListe->setCurrentIndex(aKayitli.isEmpty() ? -1 : int(yazicilar.lastIndexOf(aKayitli)));
}

// Reads the settings that belong to this computer and not to the shared record: the extra backup
// folders, whether the register is connected here, and its exchange folder. IniDosyalariniYaz is
// the counterpart and must use the same sections and keys.
void TFProgramAyar::IniDosyalariniOku()
{
    const QString yedek = TDatabaseBackup::YedekIniFileName();
    const QString ayarlar = QStringLiteral("Settings");
    Edit(this, QStringLiteral("bedYedekDizini2"))->setText(Tools::ReadIni(yedek, ayarlar, QStringLiteral("BackupDirectory2")).trimmed());
    Edit(this, QStringLiteral("bedYedekDizini3"))->setText(Tools::ReadIni(yedek, ayarlar, QStringLiteral("BackupDirectory3")).trimmed());
    // Read without regard to case, since the value is written as "True" or "False". Any other
    // text, an empty one included, means not connected.
    const bool bagli =
        Tools::ReadIni(OkcIniDosyasi(), ayarlar, QStringLiteral("IsConnectedThisComputer")).trimmed().compare(
            QStringLiteral("true"), Qt::CaseInsensitive) == 0;
    {
        // Set with its signals blocked, so that reading the file does not look like a change of
        // the box to its listeners.
        const QSignalBlocker sessiz(chkOkcBagli);
        chkOkcBagli->setChecked(bagli);
    }
    edtOkcKlasor->setText(Tools::ReadIni(OkcIniDosyasi(), ayarlar, QStringLiteral("Folder")));
    // With the register connected here the folder is the program's own and stays locked, the same
    // rule as in OkcBagliDegisti.
    edtOkcKlasor->setEnabled(!bagli);
}

void TFProgramAyar::IniDosyalariniYaz()
{
    const QString yedek = TDatabaseBackup::YedekIniFileName();
    // The folder of the ini file may not exist yet on a new installation, so it is made before the
    // first write; the same is done below for the register's file.
    QDir().mkpath(QFileInfo(yedek).absolutePath());
    const QString ayarlar = QStringLiteral("Settings");
    Tools::WriteIni(yedek, ayarlar, QStringLiteral("BackupDirectory2"), Edit(this, QStringLiteral("bedYedekDizini2"))->text().trimmed());
    Tools::WriteIni(yedek, ayarlar, QStringLiteral("BackupDirectory3"), Edit(this, QStringLiteral("bedYedekDizini3"))->text().trimmed());
    QDir().mkpath(QFileInfo(OkcIniDosyasi()).absolutePath());
    Tools::WriteIni(OkcIniDosyasi(), ayarlar, QStringLiteral("IsConnectedThisComputer"),
                    chkOkcBagli->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
    // Stored with its closing separator, so that a file name can be appended directly. An empty
    // folder stays empty.
    Tools::WriteIni(OkcIniDosyasi(), ayarlar, QStringLiteral("Folder"), SonaAyirac(edtOkcKlasor->text().trimmed()));
}

// There is a single settings record, so a new entity and a loaded one come to the same thing, and
// the id is ignored.
void TFProgramAyar::NewEntity() { LoadModel(); }
void TFProgramAyar::LoadEntity(int) { LoadModel(); }

// Loads the record at the first showing, unless NewEntity or LoadEntity has already done so. Later
// showings keep what is on the page, including changes not yet saved.
void TFProgramAyar::showEvent(QShowEvent *aEvent)
{
    TFRepoKart::showEvent(aEvent);
    if (FLoaded)
        return;
    LoadModel();
}

// Loads the records, then fills the controls, then brings the dependent states in line, and at
// last clears the modified mark. The later steps read what the earlier ones have set, so this
// order matters.
void TFProgramAyar::LoadModel()
{
    // Set at the very start, so that a showing during or after the load does not begin a second
    // one.
    FLoaded = true;
    // The old record is let go before the new one is asked for. Should the load raise, FModel is
    // null and the handlers do nothing, instead of working on outdated values.
    FModel.reset();
    FModel = FService->LoadParametre();
    FEFatura = FEFaturaService->LoadParametre();
    FEArsiv = FEArsivService->LoadParametre();
    FImza = FImzaService->LoadParametre();
    FLogo = FLogoService->LoadParametre();
    // The account as it is stored now; MusteriBilgisiDegistiyse compares the page with these four
    // values at the next save.
    FYukluSirketKodu = FModel->EBelgeSirketKodu;
    FYukluKullaniciAdi = FModel->EBelgeUserName;
    FYukluEFaturaTarihi = FModel->EFaturaTarih;
    FYukluEntegrator = FModel->EFaturaKullanimTipi;

    YazicilariDoldur(cbxYazici, Tools::ReadPrinterName(QStringLiteral("PrinterName")));
    YazicilariDoldur(cbxOkcYazici, Tools::ReadPrinterName(QStringLiteral("OkcBilgiFisiPrinterName")));
    cbxIcBirim->ChangeSelectedItem(FModel->IcBirimID);
    cbxFormulBirim->ChangeSelectedItem(FModel->FormulBirimID);
    cbxOkcHKPDepartman->ChangeSelectedItem(FModel->OkcHKPDepartmanId);
    cbxOkcFiyatFarkiDepartman->ChangeSelectedItem(FModel->OkcFiyatFarkiDepartmanId);
    cbxOkcMuayeneUcretiDepartman->ChangeSelectedItem(FModel->OkcMuayeneUcretiDepartmanId);

    TEntityControlMapper::mapModelToControl(*FModel, this);
    gbxOkcAyarlari->SetCheckValue(FModel->UseOKCRecete || FModel->UseOKCPerakende);
    // Called directly, because the list sends no signal when its index does not change, and the
    // edits would then keep the account of the record loaded before.
    SmsFirmaSecildi();
    gbxVarsayilanDegerler->setEnabled(!FModel->FaturaNosunaGoreSeriNoTakibi);
    // The retail column is not part of what the user enters, so it is worked out once more from
    // the loaded prices and margins.
    DilimleriHesapla();

    ResimGoster(imgImza, FImza->Imza);
    ResimGoster(imgLogo, FLogo->Logo);
    XsltDurumu();
    // Switches the rows only. EntegratorSecildi is not used here, as it would replace the stored
    // web addresses with the ones derived from the installation's settings.
    EBelgeGorunumu(FModel->EFaturaKullanimTipi);

    IniDosyalariniOku();
    // Comes after the record has been put into the controls, so that the real backup folder has
    // the last word.
    Edit(this, QStringLiteral("edtYedekDizini1"))->setText(TDatabaseBackup::BackupFolder());
    Edit(this, QStringLiteral("edtParaBirimi"))->setEnabled(false);
    // The hint on the labels tells since when the register has been out of use. Without a noted
    // time it is empty, and no hint appears.
    const QString ipucu = Tools::IsNullDate(FModel->UseOKCUnCheckedDate)
                              ? QString()
                              : QStringLiteral("( %1 tarihinden itibaren )")
                                    .arg(FModel->UseOKCUnCheckedDate.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
    lblPerakendeServisDisi->setToolTip(ipucu);
    lblReceteServisDisi->setToolTip(ipucu);
    // Just the labels are set here; the group's check has already been set from the record above.
    lblPerakendeServisDisi->setVisible(!chkUseOKCPerakende->isChecked());
    lblReceteServisDisi->setVisible(!chkUseOKCRecete->isChecked());
    // Filling the controls is not the user's change. Without this reset, Sorgula would demand a
    // save right after loading.
    InputControlManager()->SetModified(false);
}

// The customer information goes to the maker again after the next login
// when the e-invoice account changed.
void TFProgramAyar::MusteriBilgisiDegistiyse() const
{
    const auto *kullanim = findChild<QComboBox *>(QStringLiteral("cbxEFaturaKullanimi"));
    const auto *tarih = findChild<TNorvik_cxDateEdit *>(QStringLiteral("dtEFaturaTarih"));
    // Both dates are brought to the same form first: "no date" becomes an invalid QDate on either
    // side, so two unset dates count as equal, and the time of day is left out.
    const QDate yukluTarih = Tools::IsNullDate(FYukluEFaturaTarihi) ? QDate() : FYukluEFaturaTarihi.date();
    const QDate tarihNow = TNorvik_cxDateEdit::IsNullDate(tarih->Date()) ? QDate() : tarih->Date();
    // One difference among company code, user name, entry date and kind of use is enough to reset
    // the mark to "0".
    if (Edit(this, QStringLiteral("edtEBelgeSirketKodu"))->text().trimmed() != FYukluSirketKodu ||
        Edit(this, QStringLiteral("edtEBelgeUserName"))->text().trimmed() != FYukluKullaniciAdi ||
        tarihNow != yukluTarih || kullanim->currentData().toInt() != FYukluEntegrator)
        Tools::WriteIni(CusInfoDosyasi(), QStringLiteral("Config"), QStringLiteral("Gonderildi_1"), QStringLiteral("0"));
}

// The exemption of 0 % subtotals must hold for every invoice type the
// program writes, else every such invoice would be refused by GİB.
bool TFProgramAyar::MuafiyetUygun()
{
    QLineEdit *kod = Edit(this, QStringLiteral("edtKdvMuafiyetKodu"));
    // The rules are applied to the text on the page, code and reason together, and may return
    // several complaints, which are shown in one message.
    const QStringList hatalar =
        UblKurallari::MuafiyetAyariHatalari(kod->text(), Edit(this, QStringLiteral("edtKdvMuafiyetNedeni"))->text());
    if (hatalar.isEmpty())
        return true;
    Tools::MessageDialog(QString(), QStringLiteral("KDV muafiyet kodu GİB kurallarına uymuyor:\n") +
                                        hatalar.join(QLatin1Char('\n')));
    // Moves the user to the code, even when the complaint concerns the reason.
    Odakla(PageControl(), kod);
    return false;
}

// Takes the page into the record, checks it and stores it. A failed check ends the method before
// the database save: the form then stays marked as modified, and FinishSave is not reached.
void TFProgramAyar::SaveEntity()
{
    if (!FModel)
        return;
    IniDosyalariniYaz();
    // Must come before the FYuklu values are renewed further down, since after that the page and
    // the remembered account would be equal and no change could be found.
    MusteriBilgisiDegistiyse();
    TEntityControlMapper::mapControlToModel(this, *FModel);
    // An entity list without a choice gives no positive id; -1 is stored for that, so the record
    // has one single value for "none".
    const auto kimlik = [](TNorvik_cxEntityComboBox *aListe) {
        const int id = aListe->GetSelectedItemId();
        return id > 0 ? id : -1;
    };
    FModel->IcBirimID = kimlik(cbxIcBirim);
    FModel->FormulBirimID = kimlik(cbxFormulBirim);
    FModel->OkcHKPDepartmanId = kimlik(cbxOkcHKPDepartman);
    FModel->OkcFiyatFarkiDepartmanId = kimlik(cbxOkcFiyatFarkiDepartman);
    FModel->OkcMuayeneUcretiDepartmanId = kimlik(cbxOkcMuayeneUcretiDepartman);
    Tools::WritePrinterName(cbxYazici->currentText(), QStringLiteral("PrinterName"));
    Tools::WritePrinterName(cbxOkcYazici->currentText(), QStringLiteral("OkcBilgiFisiPrinterName"));
    // The second check runs only when the first has passed, so the user gets one message at a time
    // and is led to one edit.
    if (!DilimlerSirali() || !MuafiyetUygun())
        return;
    FService->SaveParametre(*FModel);
    // The saved account becomes the new basis for comparison, so a second save without changes
    // does not reset the customer information again.
    FYukluSirketKodu = FModel->EBelgeSirketKodu;
    FYukluKullaniciAdi = FModel->EBelgeUserName;
    FYukluEFaturaTarihi = FModel->EFaturaTarih;
    FYukluEntegrator = FModel->EFaturaKullanimTipi;
    InputControlManager()->SetModified(false);
    // The rest of the program works with the copy held by TAppManager, which is loaded anew here;
    // settings saved now count without a restart.
    const TProgramParametreleri *yuklu = TAppManager::GetInstance().ProgramParametreleriniYukle();
    // The right to enter future dates is kept apart in TYetkiManager and has to be passed on. If
    // the reload returns nothing, the value just saved is used.
    TYetkiManager::GetInstance().SetIleriTarihIslemYetkisi(yuklu ? yuklu->YetkiIleriTarih : FModel->YetkiIleriTarih);
    // The hook is optional. It is called after the reload, so that its function already finds the
    // new parameters.
    if (*ParametrelerKaydedildiHook)
        (*ParametrelerKaydedildiHook)();
    // Comes last, when nothing more can refuse the save; the id is 0 because there is just one
    // record.
    FinishSave(0);
}
