/*
 * Builds the pharmacy settings window in code, page by page, and moves one set of parameters
 * between the service, FModel and the controls. LoadModel fetches the model, keeps a snapshot in
 * FYuklenen and fills the controls. SaveEntity checks the entries, asks before stored texts are
 * lost, writes the controls into FModel and gives snapshot and model to the service. Most plain
 * fields are matched by object name through the mapper; searched cards, product groups, warehouses
 * and MediClaim accounts are moved by code of their own. The buttons work on what the edits show,
 * saved or not.
 */
#include "main/forms/FEczane.h"

#include "main/forms/AyarSayfalari.h"

#include "common/ApplicationConsts.h"
#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsSettings.h"
#include "common/Interaction.h"
#include "data/TevziTipService.h"
#include "sgk/OzelSigortaServisleri.h"
#include "sgk/TevziUploader.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/ParametreService.h"
#include "data/EczaneAdresListesi.h"
#include "main/ReferansDosyaIndirme.h"
#include "stock/FiyatSunucusu.h"
#include "invoice/CariService.h"
#include "prescription/DoktorService.h"
#include "prescription/EFaturaMukellefi.h"
#include "prescription/KurumService.h"
#include "common/BStringList.h"
#include "stock/StokService.h"
#include "stock/StokUrunGrubuService.h"
#include "ui/EntityControlMapper.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxCheckListEdit.h"
#include "ui/Norvik_cxCurrencyEdit.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxEntityComboBox.h"
#include "ui/Norvik_cxGroupBox.h"
#include "ui/Norvik_cxSearchButtonEdit.h"
#include "ui/Norvik_cxWebEdit.h"
#include "ui/providers/SearchButtonProviders.h"
#include "ui/providers/StokUrunGrubuProvider.h"

#include <QCheckBox>
#include <QColor>
#include <QFont>
#include <QPalette>
#include <QDir>
#include <QRegularExpression>
#include <optional>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace AyarSayfalari;

namespace {

const QString kUyari = QStringLiteral("Uyarı");
const QString kOnay = QStringLiteral("Onay");
// The edits for this number stop at 13 characters, and SaveEntity refuses a shorter pharmacy
// number, so 12 characters are turned down while an empty field passes.
constexpr int GlnUzunlugu = 13;

// One plain field of a page, in the page's order: a text (a password's
// hidden as typed), a check box or a whole number; aUzunluk is a text's
// longest length (0: any) or a number's largest value.
enum TAlanTuru { atMetin, atSifre, atSecim, atSayi };
// One row of the tables given to Alanlar. An entry without Uzunluk gets 0, which suits check boxes
// and texts of free length; a number entry has to give its largest value, since 0 would leave it
// the range 0 to 0.
struct TAlan {
    TAlanTuru Tur;
    // Becomes the control's object name. Edit() and findChild() look for it, so a name changed in
    // a table has to change in those calls too.
    const char *Ad;
    const char16_t *Baslik;
    double Uzunluk = 0;
};

// Adds a control for each entry, in the order of the table, through the AyarSayfalari builders.
// The pointers they return are dropped; code that needs such a control later finds it by name.
// Buttons, groups and lists are not plain fields, so a page calls this several times and puts
// those between the calls.
void Alanlar(QFormLayout *aForm, std::initializer_list<TAlan> aAlanlar)
{
    for (const TAlan &a : aAlanlar) {
        const QString baslik = QString::fromUtf16(a.Baslik);
        switch (a.Tur) {
        // Both text kinds use one builder, and the last argument tells them apart. Uzunluk is cut
        // to an int here: {atMetin, "edtUserName", ..., 35} gives an edit of at most 35
        // characters.
        case atMetin:
        case atSifre:
            Metin(aForm, a.Ad, baslik, int(a.Uzunluk), a.Tur == atSifre);
            break;
        case atSecim:
            Secim(aForm, a.Ad, baslik);
            break;
        case atSayi:
            Sayi(aForm, a.Ad, baslik, a.Uzunluk);
            break;
        }
    }
}

} // namespace

// Pointers to the controls that the methods below use directly; others are reached by name. The
// struct owns none of them: once in a layout they are children of the window, and Qt deletes them
// with it. The page methods set the pointers, so they are null until BuildPages has run.
struct TFEczane::Ui {
    QPushButton *btnEFaturaKontrol = nullptr;
    QPushButton *btnTevziGuncelle = nullptr;
    QPushButton *btnItsYenile = nullptr;
    QPushButton *btnOSSifreGonder = nullptr;
    QPushButton *btnOSAyarlariYenile = nullptr;
    QPushButton *btnUtsYenile = nullptr;
    QPushButton *btnIMSOlustur = nullptr;
    QCheckBox *chkSifreleriGoster = nullptr;
    QCheckBox *chkTMSifreGoster = nullptr;
    QCheckBox *chkIsBankSifreGoster = nullptr;
    TNorvik_cxSearchButtonEdit *sbeMedulaKurumu = nullptr;
    TNorvik_cxEntityComboBox *cbxUrunGrubu = nullptr;
    TNorvik_cxEntityComboBox *cbxAktarUrunGrubu = nullptr;
    TNorvik_cxCheckListEdit *cleCalisEczaDepolari = nullptr;
    TNorvik_cxComboBox *cbxMediClaimKurum = nullptr;
    TNorvik_cxComboBox *cbTibbiMalzemeKdvOrani = nullptr;
    QLineEdit *edtMCKullaniciAdi = nullptr;
    QLineEdit *edtMCSifre = nullptr;
    QWidget *FServisSayfasi = nullptr;
    TNorvik_cxDateEdit *dedIMSGunBaslangic = nullptr;
    TNorvik_cxDateEdit *dedIMSAy = nullptr;
};

// The services are made before the body runs, because the pages built there hand them to their
// search providers. No model is loaded here; that waits for NewEntity, LoadEntity or the first
// show.
TFEczane::TFEczane(QWidget *aOwner)
    : TFRepoKart(aOwner), FService(std::make_unique<TEczaneParametreleriService>()),
      FDoktorService(std::make_unique<TDoktorService>()), FKurumService(std::make_unique<TKurumService>()),
      FCariService(std::make_unique<TCariService>()), FUrunGrubuService(std::make_unique<TStokUrunGrubuService>()),
      ui(std::make_unique<Ui>())
{
    setObjectName(QStringLiteral("FEczane"));
    setWindowTitle(QStringLiteral("Eczane Tanımları"));
    // There is one set of parameters to edit, so selecting, adding and deleting cards has no use
    // in this window. A name without an action is passed over.
    for (const char *hidden : {"btnSelect", "btnNew", "btnDelete"})
        if (QAction *a = Button(QString::fromLatin1(hidden)))
            a->setVisible(false);
    // The pages must exist before the loop below: Edit() raises an exception for a name it does
    // not find, and the window would not be made.
    BuildPages();
    // Addresses and the e-mail are used as typed (a service address in
    // capitals no longer works): the keyboard filter leaves a line with the
    // address hint alone; names stay in capitals.
    for (const char *adres :
         {"edtEMail", "edtWeb", "edtItsBaseUrl", "edtItsLoginUrl", "edtDogrulama", "edtAlis", "edtAlisIade", "edtSatis",
          "edtSatisIade", "edtDevir", "edtDevirIptal", "edtDeaktivasyon", "edtDeaktivasyonIptal", "edtSGKOnay",
          "edtGunlukSeri", "edtMedulaWeb1", "edtMedulaWeb2", "edtUrunSorgulama", "edtBaseUrl", "edtAlmaBildirim",
          "edtAlmaBildirimEssizKimlik", "edtTuketiciyeVermeBildirim", "edtTuketiciyeVermeBildirimEssizKimlik",
          "edtTuketiciyeVermeIptalBildirim", "edtTuketicidenIadeAlmaBildirim", "edtTuketicidenIadeAlmaBildirimEssizKimlik",
          "edtTuketicidenIadeAlmaIptalBildirim", "edtVermeBildirim", "edtVermeBildirimEssizKimlik", "edtVermeIptalBildirim",
          "edtStokYapilabilirUrunSorgula", "edtStokBildirimi", "edtAlmaBekleyenUrunSorgulama", "edtAskidakiUrunSorgulama",
          "edtTekilUrunSorgula", "edtAlmakIstemiyorum"})
        if (QLineEdit *e = Edit(this, QString::fromLatin1(adres)))
            e->setInputMethodHints(e->inputMethodHints() | Qt::ImhUrlCharactersOnly);
}

// The model goes before the service whose object manager owns its cards.
TFEczane::~TFEczane() { FModel.reset(); }

// The tabs appear in the order of these calls. DugmeleriBagla has to come last, because it
// connects buttons that the page methods store in ui.
void TFEczane::BuildPages()
{
    GenelSayfasi();
    SecenekSayfasi();
    OnDegerSayfasi();
    OzelGrupSayfasi();
    AktarimSayfasi();
    ItsSayfasi();
    OzelSigortaSayfasi();
    BankaSayfasi();
    VademecumSayfasi();
    ServisSayfasi();
    UtsSayfasi();
    DugmeleriBagla();
}

void TFEczane::GenelSayfasi()
{
    // This form goes on the page that tsGenel() returns, so unlike the other pages it does not get
    // a tab and scroll area from Sayfa.
    auto *genel = new QFormLayout(tsGenel());
    Alanlar(genel, {{atMetin, "edtEczaneAdi", u"Eczane adı"},
                    {atMetin, "edtEczaciAdi", u"Eczacı adı"},
                    {atMetin, "edtEczaciSAdi", u"Eczacı soyadı"},
                    {atMetin, "edtSMudurAdi", u"Müdür adı"},
                    {atMetin, "edtSMudurSAdi", u"Müdür soyadı"},
                    {atMetin, "edtTicaretSicilNo", u"Ticaret Sicil No"},
                    {atMetin, "edtMersisNo", u"Mersis No"},
                    {atMetin, "edtTCKimlikNo", u"T.C. Kimlik no"},
                    {atMetin, "edtVerDairesi", u"Vergi dairesi"},
                    {atMetin, "edtVerNosu", u"TC(e-fatura) / VKN "}});
    // The table is split in two so that the button stands right under the tax number, which
    // EFaturaKontrol reads.
    ui->btnEFaturaKontrol = Dugme(genel, "btnEFaturaKontrol", QStringLiteral("e-Fatura Aktivasyonu Kontrol Et"));
    Alanlar(genel, {{atMetin, "edtAdres1", u"Adresi"},
                    {atMetin, "edtAdres2", u""},
                    {atMetin, "edtIlce", u"İlçesi"},
                    {atMetin, "edtIl", u"İli"},
                    {atMetin, "edtPostaKodu", u"Posta kodu"},
                    {atMetin, "edtTelefon1", u"Cep telefonu"},
                    {atMetin, "edtTelefon2", u"İş telefonu"},
                    {atMetin, "edtModem", u"Ev telefonu"},
                    {atMetin, "edtFax", u"Fax numarası"},
                    {atMetin, "edtEMail", u"E-Posta adresi"},
                    {atMetin, "edtWeb", u"Web adresi"}});
}

void TFEczane::SecenekSayfasi()
{
    QFormLayout *secenek = Sayfa(PageControl(), QStringLiteral("Seçenekler"));
    auto *kamu = new TNorvik_cxGroupBox;
    kamu->setObjectName(QStringLiteral("gbxKrmIskUrunden"));
    kamu->setTitle(QStringLiteral("    Kamu indirimi ve ucuz eşdeğer uygulaması"));
    // This group uses the group box's own check mark, whereas Grup with aCheckable goes through
    // SetUseCheckBox and SetCaption; that is why it is put together by hand.
    kamu->setCheckable(true);
    auto *kamuForm = new QFormLayout(kamu);
    Sayi(kamuForm, "sedMuadilOrani", QStringLiteral("Ucuz eşdeğer oranı %"), 100);
    secenek->addRow(kamu);
    Alanlar(secenek,
            {{atSecim, "chkRafTakip", u"Raf takibi yapılsın"},
             {atSecim, "chkLogFile", u"Log dosyası tutulsun"},
             {atSecim, "chkResimTakip", u"Ürün resimleri takip edilsin"},
             {atSecim, "chkButceUygulamaTakibi", u"Bütçe uygulama talimatı takip edilsin"},
             {atSecim, "chkKapCekKasaRapOlmasin", u"Kapanmış çekler kasa raporunda görünmesin"},
             {atSecim, "chkCariKrediUyarisi", u"Cari bakiye kredi limitini aşınca uyarsın"},
             {atSecim, "chkPerIskonto", u"Perakende satışlarda satır iskontosu yapılsın"},
             {atSecim, "chkPerMiadDolan", u"Perakende satışlarda miadı dolan ürünler için uyarsın"},
             {atSecim, "chkRecSatisZorunlu", u"Reçeteli ilaçlar reçetesiz satılmasın"},
             {atSecim, "chkYakinMiadliSeriVarmi", u"Daha yakın miadlı seri varsa uyarsın"},
             {atSecim, "chkTeslimCariTanimla", u"Teslim alan kişi için hasta kartı açılsın"},
             {atSecim, "chkVeresiyeUyar", u"Veresiye satışlarda uyar"},
             {atSecim, "chkPerakendeAntibiyotikUyarma", u"Perakende satışta antibiyotik uyarısı yapılmasın"},
             {atSecim, "chkPerakendeKarekodsuzIlacUyar", u"Perakende satışta karekodsuz ilaç için uyarsın"},
             {atSecim, "chkReceteDisiBorcIlacUyar", u"Reçete dışı borç ilaçlar için uyarsın"},
             {atSecim, "chkCetasActive", u"Cetas kullanılsın"},
             {atSecim, "chkVademecumOneriManuel", u"Vademecum önerileri yalnız istenince gelsin"},
             {atSecim, "chkBorcMiadDolan", u"Borç ilaçlarda miadı dolanlar için uyarsın"},
             {atSecim, "chkTakastaTumHesapTurleriGelsin", u"Takasta tüm hesap türleri gelsin"},
             {atSecim, "chkPerakendeKullaniciSec", u"Fiyat sorgudan perakendeye gönderirken kullanıcı seçilsin"}});
    QFormLayout *kdv = nullptr;
    Grup(secenek, "gbxKdvBilgileri", QStringLiteral("KDV Bilgileri"), &kdv);
    // Names count from 0 and captions from 1: i = 0 makes sedKdv0 under "KDV Oranı 1", i = 6 makes
    // sedKdv6 under "KDV Oranı 7". The temporary byte array behind constData() lives until the
    // call ends, which is enough because Sayi copies the name into a QString.
    for (int i = 0; i < 7; ++i)
        Sayi(kdv, QStringLiteral("sedKdv%1").arg(i).toLatin1().constData(), QStringLiteral("KDV Oranı %1  %").arg(i + 1),
             99, 2);
    Alanlar(secenek, {{atMetin, "edtFbYazilacakEczane", u"Bandrole yazılacak eczane", 13},
                      {atMetin, "edtFatSeriNo", u"Fatura seri no", 2}});
    // Starts at ordinal 1, so the enumeration's value 0 is not offered. The item data holds the
    // ordinal: the first row carries 1, not its row number 0.
    Degerler<TPerOtoBildir>(secenek, "cbxPerIslemSekli", QStringLiteral("Perakende işlemlerinde ITS bildirimi"), 1, 4);
    QFormLayout *arama = nullptr;
    Grup(secenek, "gbxAramaKriterleri", QStringLiteral("Seçim Ekranları Arama Kriterleri"), &arama);
    Alanlar(arama, {{atSecim, "chkSeciliKolonaGoreAra", u"Seçili kolona göre ara"},
                    {atSayi, "sedMinSearchCharsCount", u"En Az … . karakterden sonra aramaya başla", 10}});
    // Options kept as they are stored, without a place on the page.
    for (QWidget *gizli : QList<QWidget *>{Metin(secenek, "edtSeriGirisGLNNo", QString(), GlnUzunlugu),
                                           Secim(secenek, "chkRapIlacTakibi", QString()),
                                           Secim(secenek, "chkRecSeriProtoNo", QString()),
                                           Secim(secenek, "chkSatistaYanindaVerKontrolu", QString())}) {
        // Hides the whole row, label included. The control remains a child of the window, so a
        // search by name still finds it.
        secenek->setRowVisible(gizli, false);
    }
}

// Each search edit goes into FKartlar together with the model member that holds its card's id.
// LoadModel and SaveEntity walk that list, so a further default card needs one more entry here and
// no line of its own there; an edit left out of the list is skipped by both loops.
void TFEczane::OnDegerSayfasi()
{
    QFormLayout *onDeger = Sayfa(PageControl(), QStringLiteral("Ön Değerler"));
    FKartlar.append({KartAramasi(onDeger, "sbeDefDoktor", QStringLiteral("Doktor"),
                                 std::make_shared<TDoktorSearchButtonProvider>(*FDoktorService)),
                     &TEczaneParametreleri::DefDoktorID});
    FKartlar.append({KartAramasi(onDeger, "sbeDefKurum", QStringLiteral("Kurum"), Kurumlar()),
                     &TEczaneParametreleri::DefKurumID});
    FKartlar.append({KartAramasi(onDeger, "sbeDefEczDepo", QStringLiteral("Ecza Deposu"),
                                 std::make_shared<TCariSearchButtonProvider>(*FCariService, chtDepolar)),
                     &TEczaneParametreleri::DefEczDepoID});
    FKartlar.append({KartAramasi(onDeger, "sbeDefTakasEcz", QStringLiteral("Takas Eczanesi"),
                                 std::make_shared<TCariSearchButtonProvider>(*FCariService, chtEczaneler)),
                     &TEczaneParametreleri::DefTakasEczID});
    // The product groups are combos and not search edits, so they stay out of FKartlar; LoadModel
    // and SaveEntity move their ids one by one through ui.
    ui->cbxUrunGrubu = UrunGrubuListesi(onDeger, "cbxUrunGrubu", QStringLiteral("Ürün Grubu"));
    ui->cbxAktarUrunGrubu = UrunGrubuListesi(onDeger, "cbxAktarUrunGrubu", QStringLiteral("Aktarımda Varsayılan Ürün Grubu"));
    Degerler<TCariHesapTipi>(onDeger, "cbxCariHesapTipi", QStringLiteral("Cari Hareket İşlemlerinde Hesap Tipi"), 1, 4);
    ui->cleCalisEczaDepolari = new TNorvik_cxCheckListEdit;
    ui->cleCalisEczaDepolari->setObjectName(QStringLiteral("cleCalisEczaDepolari"));
    // mid(1) drops the caption of ordinal 0 and so shifts the list by one: the warehouse with
    // ordinal 3 is item 2. LoadModel and SaveEntity count with i - 1 for the same reason, and the
    // three places have to change together.
    ui->cleCalisEczaDepolari->InputPropertiesEx()->SetItems(EnumCaptions<TCalisilacakEczaDepo>().mid(1));
    onDeger->addRow(QStringLiteral("Çalışılacak Ecza Depoları"), ui->cleCalisEczaDepolari);
}

// Makes 15 edits, three for each of five kinds of card. The first string of a pair goes into the
// object name and the second into the caption: ("Urun", "Ürün") with i = 1 gives edtUrunOzelGrup1
// under "1. Ürün grup izahı". SaveEntity builds the member names from the same first strings, so
// the two lists have to agree.
void TFEczane::OzelGrupSayfasi()
{
    QFormLayout *ozel = Sayfa(PageControl(), QStringLiteral("Özel Gruplar"));
    QFormLayout *basliklar = nullptr;
    Grup(ozel, "gbxOzelGrupBasliklari", QStringLiteral("Özel Grup Başlıkları"), &basliklar);
    const QList<std::pair<QString, QString>> kartlar = {{QStringLiteral("Urun"), QStringLiteral("Ürün")},
                                                         {QStringLiteral("Cari"), QStringLiteral("Cari")},
                                                         {QStringLiteral("Kurum"), QStringLiteral("Kurum")},
                                                         {QStringLiteral("Doktor"), QStringLiteral("Doktor")},
                                                         {QStringLiteral("Hasta"), QStringLiteral("Hasta")}};
    for (const auto &[ad, baslik] : kartlar)
        for (int i = 1; i <= 3; ++i)
            Metin(basliklar, QStringLiteral("edt%1OzelGrup%2").arg(ad).arg(i).toLatin1().constData(),
                  QStringLiteral("%1. %2 grup izahı").arg(i).arg(baslik), 11);
}

// Besides its rows this page sets up things that work elsewhere: it puts institution searches into
// FKartlar for loading and saving, ties two show-password boxes to their edits, and fills the VAT
// list if cached parameters are at hand.
void TFEczane::AktarimSayfasi()
{
    QFormLayout *aktarim = Sayfa(PageControl(), QStringLiteral("Reçete Aktarım Ayarları"));
    QFormLayout *sgk = nullptr;
    Grup(aktarim, "gbxSgkAktarim", QStringLiteral("SGK Aktarım"), &sgk);
    Secim(sgk, "chkMedulaBirKurumaAktar", QStringLiteral("Meduladan gelen reçeteler bir kurumda toplansın"));
    // Kept in ui as well as in FKartlar, because SaveEntity has to check it: with
    // "chkMedulaBirKurumaAktar" ticked, an institution must be chosen here.
    ui->sbeMedulaKurumu = KartAramasi(sgk, "sbeDefGSSKurumKart", QStringLiteral("Medula Kurumu"), Kurumlar());
    FKartlar.append({ui->sbeMedulaKurumu, &TEczaneParametreleri::DefGSSKurumKartID});
    Alanlar(sgk, {{atSecim, "chkAktarilaniAc", u"Aktarılan reçete açılsın"},
                  {atSecim, "chkMedula_ITSAc", u"Medula-İTS işlemlerinde reçete açılsın"},
                  {atSecim, "chkKontrolluAktarim", u"Stok kontrollü aktarım"},
                  {atSecim, "chckIlacDozKontrol", u"Raporlu ilaçlarda doz kontrolü yapılsın"},
                  {atSecim, "chckReceteKontrolProgramiKullan", u"Reçete kontrol programı (RK) kullanılsın"},
                  {atSecim, "chkHastaTelGir", u"Hasta telefon numarası girilsin"},
                  {atSecim, "chkNotlarShow", u"Hasta seçiminde notlar gösterilsin"},
                  {atSecim, "chkRenklendir", u"Medula ekranında renklendirme yapılsın"},
                  {atSecim, "chkSgkStokBilgi", u"Medula ekranında stok bilgisi gösterilsin"},
                  {atSecim, "chkMedulaIceridenAcilsin", u"Medula Ekranı Kalmora İçinden Açılsın"}});
    QFormLayout *diger = nullptr;
    Grup(aktarim, "gbxDiger", QStringLiteral("Diğer"), &diger);
    // The limit has ten digits, more than a 32-bit int can hold (2147483647), so it has to be
    // passed as a double.
    Sayi(diger, "sedProvizyonsuzKurumNo",
         QStringLiteral("Provizyon sistemi olmayan kurumlar için başlangıç reçete işlem numarası"), 9999999999.0);
    KurumKartlari(diger, {{"sbeDefTSKKurumKart", u"TSK Kurumu", &TEczaneParametreleri::DefTSKKurumKartID},
                          {"sbeDefProKurumKart", u"Provizyonsuz Kurum", &TEczaneParametreleri::DefProKurumKartID}});
    QFormLayout *isBank = nullptr;
    Grup(diger, "gbxIsBankasi", QStringLiteral("İş Bankası"), &isBank);
    KurumKartlari(isBank, {{"sbeDefISBANKKurumKart", u"İş Bankası Kurumu", &TEczaneParametreleri::DefISBANKKurumKartID}});
    Alanlar(isBank, {{atMetin, "edtIsBankKullaniciAdi", u"Kullanıcı Adı ", 35},
                     {atSifre, "edtIsBankSifresi", u"Şifresi", 35}});
    ui->chkIsBankSifreGoster = Secim(isBank, "chkIsBankSifreGoster", QStringLiteral("Şifreyi Göster"));
    // Only the named edit changes, so showing this password leaves those of the other groups
    // hidden.
    SifreGoster(ui->chkIsBankSifreGoster, this, {QStringLiteral("edtIsBankSifresi")});
    QFormLayout *tm = nullptr;
    Grup(aktarim, "gbxTibbiMalzeme", QStringLiteral("Tıbbi Malzeme Aktarım Bilgileri"), &tm);
    Alanlar(tm, {{atMetin, "edtTMKullaniciAdi", u"Kullanıcı Adı", 35}, {atSifre, "edtTMSifresi", u"Şifresi", 35}});
    // The object name is spelled with "chck", unlike the ui member; a search by name has to use
    // that spelling.
    ui->chkTMSifreGoster = Secim(tm, "chckTMSifreGoster", QStringLiteral("Şifreleri Göster"));
    SifreGoster(ui->chkTMSifreGoster, this, {QStringLiteral("edtTMSifresi")});
    Alanlar(tm, {{atSecim, "chckTMGuvenlikGetir", u"Güvenlik kodu getirilsin ve otomatik açılsın"},
                 {atSecim, "chckTMSifreGetir", u"Şifre otomatik doldurulsun"}});
    // The VAT rates of the cached parameters that are not negative, the first chosen.
    ui->cbTibbiMalzemeKdvOrani = Liste(tm, "cbTibbiMalzemeKdvOrani", QStringLiteral("Aktarımda Varsalıyan KDV"));
    if (const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri())
        KdvOranlariniDoldur(*p);
    QFormLayout *senCard = nullptr;
    Grup(aktarim, "gbxSenCard", QStringLiteral("SenCard Aktarımı Kurum Tanımları"), &senCard);
    KurumKartlari(senCard,
                  {{"sbeDefACIBADEMKurumKart", u"ACIBADEM Sigorta", &TEczaneParametreleri::DefACIBADEMKurumKartID},
                   {"sbeDefAKSIGORTAKurumKart", u"AK Sigorta", &TEczaneParametreleri::DefAKSIGORTAKurumKartID},
                   {"sbeDefFIBAEMEKLILIKKurumKart", u"Fiba Emeklilik", &TEczaneParametreleri::DefFIBAEMEKLILIKKurumKartID},
                   {"sbeDefAEGONKurumKart", u"Aegon", &TEczaneParametreleri::DefAEGONKurumKartID}});
    QFormLayout *gkk = nullptr;
    Grup(aktarim, "gbxGkk",
         QStringLiteral("GKK (Geçici Koruma Kanunu Kapsamında Olan Yabancılar) için fatura kesilecek kurum"), &gkk);
    KurumKartlari(gkk, {{"sbeDefGKKKurumKart", u"GKK Kurumu ", &TEczaneParametreleri::DefGKKKurumKartID}});
}

void TFEczane::ItsSayfasi()
{
    QFormLayout *its = Sayfa(PageControl(), QStringLiteral("İTS Ayarları"));
    Alanlar(its, {{atMetin, "edtGLN", u"Eczane GLN No", GlnUzunlugu},
                  {atMetin, "edtUserName", u"ITS kullanıcı adı", 35},
                  {atSifre, "edtPassword", u"ITS kullanıcı şifresi", 35},
                  {atMetin, "edtEID", u"SGK sicil numarası", 35},
                  {atSifre, "edtEPassword", u"SGK şifresi", 35},
                  {atSifre, "edtTPassword", u"Tevzi giriş şifresi", 35},
                  {atSayi, "sedSerialSaveDate", u"Silinen seri saklama süresi (gün)", 99}});
    ui->chkSifreleriGoster = new QCheckBox(QStringLiteral("Şifreleri Göster"));
    ui->chkSifreleriGoster->setObjectName(QStringLiteral("chkSifreleriGoster"));
    its->addRow(ui->chkSifreleriGoster);
    // One box uncovers three passwords together: SifreGoster gives each edit in the list the same
    // echo mode.
    SifreGoster(ui->chkSifreleriGoster, this,
                {QStringLiteral("edtPassword"), QStringLiteral("edtEPassword"), QStringLiteral("edtTPassword")});
    Alanlar(its, {{atSecim, "chkGuvenlikGetir", u"Güvenlik kodu getirilsin ve Medula otomatik açılsın"},
                  {atSecim, "chkSifreGetir", u"SGK ekranlarında şifre otomatik doldurulsun"},
                  {atSecim, "chkTevziGetir", u"Medula'da tevzi gönderim ekranı gösterilsin"},
                  {atSecim, "chkYurtDisiTevziAktar", u"Yurt dışı reçeteleri tevziye gönderilsin"}});
    // Its action takes the user name from edtEID and the password from edtTPassword as they stand
    // on this page, so they need not be saved first.
    ui->btnTevziGuncelle = Dugme(its, "btnTevziGuncelle", QStringLiteral("Tevzi Reçete Tipi Güncelle"));
    TNorvik_cxComboBox *butonKonum = Liste(its, "cbxButonKonum", QString());
    butonKonum->addItems({QStringLiteral("Butonlar Altta Çıksın"), QStringLiteral("Butonlar Üstte Çıksın")});
    its->setRowVisible(butonKonum, false);
    QFormLayout *itsAdres = nullptr;
    Grup(its, "gbxItsAdresler", QStringLiteral("Adresler"), &itsAdres);
    // The address edits are also listed by name in the constructor, which gives them the hint that
    // keeps their letters as typed. A further address edit belongs in both places.
    Alanlar(itsAdres, {{atMetin, "edtItsBaseUrl", u"Base URL"},
                       {atMetin, "edtItsLoginUrl", u"Login"},
                       {atMetin, "edtDogrulama", u"Doğrulama WS Adresi"},
                       {atMetin, "edtAlis", u"Alış WS Adresi"},
                       {atMetin, "edtAlisIade", u"Alış İade WS Adresi"},
                       {atMetin, "edtSatis", u"Satış WS Adresi"},
                       {atMetin, "edtSatisIade", u"Satış İade WS Adresi"},
                       {atMetin, "edtDevir", u"Mal Devir WS Adresi"},
                       {atMetin, "edtDevirIptal", u"Mal Devir İade WS Adresi"},
                       {atMetin, "edtDeaktivasyon", u"Deaktivasyon WS Adresi"},
                       {atMetin, "edtDeaktivasyonIptal", u"Deaktiv. İptal WS Adresi"},
                       {atMetin, "edtSGKOnay", u"SGK Onay WS Adresi"},
                       {atMetin, "edtGunlukSeri", u"Günlük Seri Alım WS Adresi"},
                       {atMetin, "edtMedulaWeb1", u"Medula Web Adresi 1-2"},
                       {atMetin, "edtMedulaWeb2", u""},
                       {atMetin, "edtUrunSorgulama", u"ITS Ürün Sorgulama"}});
    ui->btnItsYenile = Dugme(itsAdres, "btnItsYenile", QStringLiteral("Yenile"));
}

// The two MediClaim edits show one account at a time, while the model holds a list with an account
// for each insurer used. Choosing an insurer runs MediClaimSecildi, which fills the edits; typing
// runs MediClaimHesabinaYaz, which writes them back at once. Changing to another insurer therefore
// loses nothing typed for the one before.
void TFEczane::OzelSigortaSayfasi()
{
    QFormLayout *os = Sayfa(PageControl(), QStringLiteral("Özel Sigorta Ayarları"));
    QFormLayout *osAyar = nullptr;
    Grup(os, "gbxOzelSigorta", QStringLiteral("Özel Sigorta Ayarları"), &osAyar);
    Alanlar(osAyar, {{atMetin, "edtOSUserName", u"Eczane kullanıcı adı", 35},
                     {atSifre, "edtOSPassword", u"Eczane kullanıcı şifresi", 35}});
    ui->btnOSSifreGonder = Dugme(osAyar, "btnOSSifreGonder", QStringLiteral("Şifre Gönder"));
    QFormLayout *mc = nullptr;
    Grup(os, "gbxMediClaim", QStringLiteral("MediClaim Özel Sigorta Ayarları"), &mc);
    ui->cbxMediClaimKurum = Degerler<TMCKurumBilgisi>(mc, "cbxMediClaimKurum", QStringLiteral("MediClaim Kurumlar"), 1, 11);
    ui->edtMCKullaniciAdi = Metin(mc, "edtMCKullaniciAdi", QStringLiteral("Eczane kullanıcı adı"), 35);
    ui->edtMCSifre = Metin(mc, "edtMCSifre", QStringLiteral("Eczane kullanıcı şifresi"), 35, true);
    Dugme(mc, "btnMCSifreGonder", QStringLiteral("Şifre Gönder"));
    ui->btnOSAyarlariYenile = Dugme(os, "btnOSAyarlariYenile", QStringLiteral("Ayarları Yenile"));
    // Connected after Degerler has filled the list, so the filling itself does not start a change
    // of account.
    connect(ui->cbxMediClaimKurum, &QComboBox::currentIndexChanged, this, &TFEczane::MediClaimSecildi);
    // A change in either edit starts the same method, which stores both texts.
    for (QLineEdit *e : {ui->edtMCKullaniciAdi, ui->edtMCSifre})
        connect(e, &QLineEdit::textChanged, this, &TFEczane::MediClaimHesabinaYaz);
}

// A form row has room for a label and one field, too little for a bank with four values. They go
// into a grid on a widget of its own, which the form takes as a single row.
void TFEczane::BankaSayfasi()
{
    QFormLayout *banka = Sayfa(PageControl(), QStringLiteral("Banka Pos Tanımları"));
    auto *bankaTablo = new QWidget;
    auto *bankaGrid = new QGridLayout(bankaTablo);
    const QStringList bankaBasliklari{QString(), QStringLiteral("Banka Pos Adı"), QStringLiteral("Komisyon Oranı"),
                                      QStringLiteral("Hesaba Geçme Gün Sayısı"), QStringLiteral("Taksitlendirme")};
    // Grid row 0 holds the headings, the first one empty because it stands over the number column.
    for (int c = 0; c < bankaBasliklari.size(); ++c)
        bankaGrid->addWidget(new QLabel(bankaBasliklari.at(c)), 0, c);
    // The number serves as grid row and as the end of the object names: i = 2 gives edtBankaAdi2,
    // cedBankaKomisyonOrani2, sedtBankaGunSayisi2 and chkBankaTaksit2. Counting from 0 would put
    // the first bank on the heading row.
    for (int i = 1; i <= 5; ++i) {
        bankaGrid->addWidget(new QLabel(QStringLiteral("%1. ").arg(i)), i, 0);
        auto *ad = new TNorvik_cxTextEdit;
        ad->setObjectName(QStringLiteral("edtBankaAdi%1").arg(i));
        ad->setMaxLength(35);
        auto *komisyon = new TNorvik_cxCurrencyEdit;
        komisyon->setObjectName(QStringLiteral("cedBankaKomisyonOrani%1").arg(i));
        komisyon->SetDecimalPlaces(2);
        komisyon->SetRange(0, 100);
        auto *gun = new TNorvik_cxSpinEdit;
        gun->setObjectName(QStringLiteral("sedtBankaGunSayisi%1").arg(i));
        gun->setRange(0, 999);
        auto *taksit = new TNorvik_cxCheckBox;
        taksit->setObjectName(QStringLiteral("chkBankaTaksit%1").arg(i));
        bankaGrid->addWidget(ad, i, 1);
        bankaGrid->addWidget(komisyon, i, 2);
        bankaGrid->addWidget(gun, i, 3);
        bankaGrid->addWidget(taksit, i, 4);
    }
    banka->addRow(bankaTablo);
}

// Both edits start out disabled; LoadModel enables them when the program is in service mode.
void TFEczane::VademecumSayfasi()
{
    QFormLayout *vademecum = Sayfa(PageControl(), QStringLiteral("Vademecum Ayarları"));
    Metin(vademecum, "edtVademecumKullaniciAdi", QStringLiteral("Vademecum Kullanıcı Adı"))->setEnabled(false);
    Metin(vademecum, "edtVademecumKullaniciSifresi", QStringLiteral("Vademecum Kullanıcı Şifresi"), 0, true)
        ->setEnabled(false);
}

void TFEczane::ServisSayfasi()
{
    // The page's outer widget is kept so that LoadModel can enable or disable the page in one
    // call: in Qt the children of a disabled widget are disabled with it.
    QFormLayout *servis = Sayfa(PageControl(), QStringLiteral("Servis"), &ui->FServisSayfasi);
    QFormLayout *imsElle = nullptr;
    Grup(servis, "gbxImsElle", QStringLiteral("IMS Bilgi Oluşturma (Manuel Gönderim İçin)"), &imsElle);
    // These two dates are kept in ui because the button below reads them and LoadModel empties
    // them; the two in the automatic group need no pointer here.
    ui->dedIMSGunBaslangic = Tarih(imsElle, "dedIMSGunBaslangic", QStringLiteral("IMS Gün Başlangıç Tarihi"));
    ui->dedIMSAy = Tarih(imsElle, "dedIMSAy", QStringLiteral("IMS Ay Tarih"));
    // AyarSayfalari has no builder for a folder edit, so it is made by hand. The name matters: the
    // button's action reads the folder through Edit(), which looks for a QLineEdit called
    // "bedIMSDizin".
    auto *imsDizin = new TNorvik_cxFolderEdit;
    imsDizin->setObjectName(QStringLiteral("bedIMSDizin"));
    imsElle->addRow(QStringLiteral("Kaydedilecek Dizin"), imsDizin);
    ui->btnIMSOlustur = Dugme(imsElle, "btnIMSOlustur", QStringLiteral("IMS Dosyaları Oluştur"));
    QFormLayout *imsOto = nullptr;
    Grup(servis, "gbxImsOtomatik", QStringLiteral("Otomatik IMS Bilgi Oluşturma"), &imsOto);
    Tarih(imsOto, "dedIMSGunTarih", QStringLiteral("IMS Gün Tarih"));
    Tarih(imsOto, "dedIMSAyTarih", QStringLiteral("IMS Ay Tarih"));
}

void TFEczane::UtsSayfasi()
{
    QFormLayout *uts = Sayfa(PageControl(), QStringLiteral("ÜTS Ayarları"));
    QFormLayout *utsAyar = nullptr;
    Grup(uts, "gbxUtsAyarlar", QStringLiteral("Ayarlar"), &utsAyar);
    // The token is entered as a password, so it is hidden and its letters are taken as typed. This
    // page has no box to show it.
    Alanlar(utsAyar, {{atSifre, "edtUtsToken", u"Token"}, {atMetin, "edtUtsKurumKodu", u"UTS Kurum Kodu"}});
    QFormLayout *utsAdres = nullptr;
    Grup(uts, "gbxUtsAdresler", QStringLiteral("Adresler"), &utsAdres);
    Alanlar(utsAdres,
            {{atMetin, "edtBaseUrl", u"Base URL"},
             {atMetin, "edtAlmaBildirim", u"Alma Bildirim Adresi v1"},
             {atMetin, "edtAlmaBildirimEssizKimlik", u"Alma Bildirim Adresi v2"},
             {atMetin, "edtTuketiciyeVermeBildirim", u"Tüketiciye Verme Bildirim Adresi v1"},
             {atMetin, "edtTuketiciyeVermeBildirimEssizKimlik", u"Tüketiciye Verme Bildirim Adresi v2"},
             {atMetin, "edtTuketiciyeVermeIptalBildirim", u"Tüketiciye Verme İptal Bildirim Adresi"},
             {atMetin, "edtTuketicidenIadeAlmaBildirim", u"Tüketiciden İade Alma Bildirim Adresi v1"},
             {atMetin, "edtTuketicidenIadeAlmaBildirimEssizKimlik", u"Tüketiciden İade Alma Bildirim Adresi v2"},
             {atMetin, "edtTuketicidenIadeAlmaIptalBildirim", u"Tüketiciden İade Alma İptal Bildirim Adresi"},
             {atMetin, "edtVermeBildirim", u"Verme Bildirim Adresi v1"},
             {atMetin, "edtVermeBildirimEssizKimlik", u"Verme Bildirim Adresi v2"},
             {atMetin, "edtVermeIptalBildirim", u"Verme İptal Bildirim Adresi"},
             {atMetin, "edtStokYapilabilirUrunSorgula", u"Stok Yapılabilir Ürün Sorgulama Adresi"},
             {atMetin, "edtStokBildirimi", u"Stok Bildirimi Adresi"},
             {atMetin, "edtAlmaBekleyenUrunSorgulama", u"Alma Bekleyen Ürün Sorgulama Adresi"},
             {atMetin, "edtAskidakiUrunSorgulama", u"Askıdaki Ürün Sorgulama Adresi"},
             {atMetin, "edtTekilUrunSorgula", u"Tekil Ürün Sorgulama Adresi"},
             {atMetin, "edtAlmakIstemiyorum", u"Almak İstemiyorum Adresi"}});
    ui->btnUtsYenile = Dugme(utsAdres, "btnUtsYenile", QStringLiteral("Yenile"));
}

// Makes the institution provider at the first call and hands out the same one afterwards, so the
// institution searches on the different pages share it. FKurumService must exist by then; the
// constructor makes it before the pages are built.
std::shared_ptr<TKurumSearchButtonProvider> TFEczane::Kurumlar()
{
    if (!FKurumlar)
        FKurumlar = std::make_shared<TKurumSearchButtonProvider>(*FKurumService);
    return FKurumlar;
}

// Adds an institution search for each entry and puts it into FKartlar with the entry's member, so
// loading and saving need no further code for it. The table is the one place that ties a name to a
// member: a wrong member would store the id under another institution's parameter.
void TFEczane::KurumKartlari(QFormLayout *aForm, std::initializer_list<TKurumKarti> aKartlar)
{
    for (const TKurumKarti &k : aKartlar)
        FKartlar.append({KartAramasi(aForm, k.Ad, QString::fromUtf16(k.Baslik), Kurumlar()), k.Uye});
}

// Gives the buttons their actions. The lambdas read the edits at the click and not when they are
// connected, so they see what the window shows at that moment. The window is the connections'
// context, so they end with it.
void TFEczane::DugmeleriBagla()
{
    connect(ui->btnEFaturaKontrol, &QPushButton::clicked, this, UserAction([this] { EFaturaKontrol(); }));
    // The outside services behind these buttons are not connected in this
    // program yet: the user is told so, nothing is sent.
    connect(ui->btnTevziGuncelle, &QPushButton::clicked, this, UserAction([this] {
        // Both entries are checked before the uploader is made, so a missing one ends with a
        // message and no request.
        if (Edit(this, QStringLiteral("edtEID"))->text().trimmed().isEmpty()) {
            Tools::MessageDialog(kUyari, QStringLiteral("Sgk Sicil No alanına geçerli bir değer giriniz!"));
            return;
        }
        if (Edit(this, QStringLiteral("edtTPassword"))->text().trimmed().isEmpty()) {
            Tools::MessageDialog(kUyari, QStringLiteral("Tevzi Giriş Şifresi alanına geçerli bir değer giriniz!"));
            return;
        }
        // The settings come from the program, the account from the edits. The edits are read here,
        // ahead of the job, because widgets may be used only on the window's thread.
        TTevziUploader yukleyici(TTevziAyarlari::FromProgramSettings());
        yukleyici.KullaniciAdi = Edit(this, QStringLiteral("edtEID"))->text().trimmed();
        yukleyici.KullaniciSifresi = Edit(this, QStringLiteral("edtTPassword"))->text().trimmed();
        // The service answers in a worker; the stored types change only
        // after a full answer, in one transaction.
        std::optional<std::vector<TTevziTipDto>> tipler;
        // Receives the text to show when tipler stays without a value. The job fills both by
        // reference, so they are read only after RunJob has returned.
        QString mesaj;
        Tools::Interaction().RunJob(QStringLiteral("Tevzi"), QStringLiteral("Tevzi reçete tipleri alınıyor..."), 0, false,
                                    [&](IProgress &) { tipler = yukleyici.GetTevziTip(mesaj); });
        if (!tipler) {
            Tools::MessageDialog(kUyari, mesaj);
            return;
        }
        TTevziTipService().TevziTipleriniDegistir(*tipler);
        Tools::MessageDialog(QStringLiteral("Bilgi"), QStringLiteral("Tevzi reçete tipleri güncellendi."));
    }));
    // Three buttons on different pages share one action, because the downloaded list is applied to
    // the ITS addresses, the UTS addresses and the insurance accounts together.
    for (QPushButton *yenile : {ui->btnItsYenile, ui->btnUtsYenile, ui->btnOSAyarlariYenile})
        connect(yenile, &QPushButton::clicked, this, UserAction([this] { AdresleriYenile(); }));
    connect(ui->btnOSSifreGonder, &QPushButton::clicked, this, UserAction([this] {
        const QString kullanici = Edit(this, QStringLiteral("edtOSUserName"))->text().trimmed();
        const QString sifre = Edit(this, QStringLiteral("edtOSPassword"))->text().trimmed();
        if (kullanici.isEmpty() || sifre.isEmpty()) {
            Tools::MessageDialog(kUyari, QStringLiteral("Eczane Kullanıcı Adı veya Şifresini Boş Geçemezsiniz!"));
            return;
        }
        // The EOS values sent along with the new password are put into FModel by AdresleriYenile.
        // While EOSUser is empty there is nothing to send the password with, so the user is
        // pointed to the refresh first.
        if (FModel && FModel->EOSUser.isEmpty()) {
            Tools::MessageDialog(kUyari, QStringLiteral("Önce Ayarları Yenileyin sonra şifre değiştirebilirsiniz!"));
            return;
        }
        // Copied out of the model before the job starts, so the worker uses strings of its own and
        // does not reach into FModel.
        const QString eosId = FModel ? FModel->EOSID : QString();
        const QString eosUser = FModel ? FModel->EOSUser : QString();
        const QString eosSifre = FModel ? FModel->EOSPassword : QString();
        // The service answers in a worker.
        bool basarili = false;
        Tools::Interaction().RunJob(QStringLiteral("Özel Sigorta"), QStringLiteral("Şifre gönderiliyor..."), 0, false,
                                    [&](IProgress &) {
                                        basarili = PaiIts::SifreGonder(kullanici, sifre, eosId, eosUser, eosSifre);
                                    });
        Tools::MessageDialog(kUyari, PaiIts::SifreSonucu(basarili));
    }));
    connect(ui->btnIMSOlustur, &QPushButton::clicked, this, UserAction([this] {
        const QString hata = QStringLiteral("Hata");
        // LoadModel leaves both dates empty, so they have to be chosen before files are made. The
        // first missing entry ends the action, so the user sees one message at a time.
        if (TNorvik_cxDateEdit::IsNullDate(ui->dedIMSGunBaslangic->Date())) {
            Tools::MessageDialog(hata, QStringLiteral("IMS Gün Başlangıç Tarihi Seçiniz"));
            return;
        }
        if (TNorvik_cxDateEdit::IsNullDate(ui->dedIMSAy->Date())) {
            Tools::MessageDialog(hata, QStringLiteral("IMS Ay Tarihi Seçiniz"));
            return;
        }
        if (Edit(this, QStringLiteral("bedIMSDizin"))->text().trimmed().isEmpty()) {
            Tools::MessageDialog(hata, QStringLiteral("IMS Dosyalarının kaydedileceği dizini seçiniz"));
            return;
        }
        TStokService stokService;
        // Handed to the service to be filled; their counts make up the closing message. 30 entries
        // in gunler and 1 in aylar give "30 günlük, 1 aylık", and with both lists empty no message
        // follows.
        TBStringList gunler, aylar;
        stokService.IMSBilgiGonder(gunler, aylar, ui->dedIMSGunBaslangic->Date(), ui->dedIMSAy->Date(),
                                   Edit(this, QStringLiteral("bedIMSDizin"))->text().trimmed());
        // A day or month that could not be read was told already; say what was written.
        if (gunler.Count() + aylar.Count() > 0)
            Tools::MessageDialog(QStringLiteral("Bilgi"), QStringLiteral("IMS dosyaları oluşturuldu: %1 günlük, %2 aylık.")
                                                              .arg(gunler.Count())
                                                              .arg(aylar.Count()));
    }));
    // Listens to clicked and not to toggled: Qt sends clicked for the user's own action but not
    // for setChecked. Filling the box from the model therefore asks nothing, and putting the tick
    // back after a "no" does not start the question again.
    if (auto *perIskonto = findChild<QCheckBox *>(QStringLiteral("chkPerIskonto")))
        connect(perIskonto, &QCheckBox::clicked, this, [perIskonto](bool aChecked) {
            if (!aChecked &&
                !Tools::ConfirmationDialog(kOnay, QStringLiteral("İşaret kaldırıldığında bu zamana kadar yapılan perakende "
                                                                 "satış ve satır iskonto tutarlarında hata olabilir. Devam "
                                                                 "etmek istiyor musunuz?")))
                perIskonto->setChecked(true);
        });
}

// Does for a card search what the AyarSayfalari builders do for plain controls. It only makes the
// edit; tying it to a model member is left to the caller, through FKartlar.
TNorvik_cxSearchButtonEdit *TFEczane::KartAramasi(QFormLayout *aForm, const char *aName, const QString &aCaption,
                                                  std::shared_ptr<ISearchButtonEditProviderInterface> aProvider)
{
    auto *edit = new TNorvik_cxSearchButtonEdit;
    edit->setObjectName(QString::fromLatin1(aName));
    edit->SetProvider(std::move(aProvider));
    aForm->addRow(aCaption, edit);
    return edit;
}

// Each combo gets a provider of its own over the same service. LoadModel and SaveEntity set and
// read the selection by item id, not by row.
TNorvik_cxEntityComboBox *TFEczane::UrunGrubuListesi(QFormLayout *aForm, const char *aName, const QString &aCaption)
{
    auto *combo = new TNorvik_cxEntityComboBox;
    combo->setObjectName(QString::fromLatin1(aName));
    combo->SetProvider(std::make_shared<TStokUrunGrubuProvider>(*FUrunGrubuService), false, false);
    aForm->addRow(aCaption, combo);
    return combo;
}

// Appends without clearing, so it may run only on an empty list; LoadModel looks at the count for
// that reason. Negative rates are left out and 0 is kept: 0, 1, 10, 20, -1, -1, -1 give four rows
// with the first one chosen. Without a usable rate the index becomes -1, which means no choice.
void TFEczane::KdvOranlariniDoldur(const TEczaneParametreleri &aParametreler)
{
    for (const double oran : {aParametreler.Kdv1, aParametreler.Kdv2, aParametreler.Kdv3, aParametreler.Kdv4,
                              aParametreler.Kdv5, aParametreler.Kdv6, aParametreler.Kdv7})
        if (oran >= 0)
            ui->cbTibbiMalzemeKdvOrani->addItem(TEntityControlMapper::FloatText(oran));
    ui->cbTibbiMalzemeKdvOrani->setCurrentIndex(ui->cbTibbiMalzemeKdvOrani->count() > 0 ? 0 : -1);
}

// The chosen insurer's account (a new empty one when it has none) in the two edits.
void TFEczane::MediClaimSecildi()
{
    // An index below 0 means that no insurer is chosen, and currentData() would then give no
    // ordinal to work with.
    if (!FModel || ui->cbxMediClaimKurum->currentIndex() < 0)
        return;
    const auto kurum = static_cast<TMCKurumBilgisi>(ui->cbxMediClaimKurum->currentData().toInt());
    TMCSigorta *hesap = FModel->GetMCKurum(kurum);
    if (!hesap) {
        // The account is appended first and its address taken afterwards, because a growing list
        // may move its elements.
        FModel->MCSigorta.append(TMCSigorta(kurum, QString(), QString()));
        hesap = &FModel->MCSigorta.last();
    }
    // Without the blockers the first setText would run MediClaimHesabinaYaz, which stores both
    // edits. Going from an insurer with password "a1" to another, it would write "a1" into the new
    // account before the last line could show that account's own password. The blockers let go at
    // the end of the method.
    const QSignalBlocker sessiz1(ui->edtMCKullaniciAdi);
    const QSignalBlocker sessiz2(ui->edtMCSifre);
    ui->edtMCKullaniciAdi->setText(hesap->KullaniciAdi);
    ui->edtMCSifre->setText(hesap->KullaniciSifresi);
}

// Stores both texts in the chosen insurer's account in FModel; the database gets them only through
// SaveEntity. It creates no account, because MediClaimSecildi adds a missing one when the insurer
// is chosen.
void TFEczane::MediClaimHesabinaYaz()
{
    if (!FModel || ui->cbxMediClaimKurum->currentIndex() < 0)
        return;
    if (TMCSigorta *hesap = FModel->GetMCKurum(static_cast<TMCKurumBilgisi>(ui->cbxMediClaimKurum->currentData().toInt()))) {
        hesap->KullaniciAdi = ui->edtMCKullaniciAdi->text();
        hesap->KullaniciSifresi = ui->edtMCSifre->text();
    }
}

// The pharmacy's own number asked of eFinans through the installation's
// query account; a registered user turns the button green.
void TFEczane::EFaturaKontrol()
{
    // Taken from the edit, so a number just typed can be checked before it is saved.
    const QString vergiNo = Edit(this, QStringLiteral("edtVerNosu"))->text().trimmed();
    if (vergiNo.isEmpty()) {
        Tools::MessageDialog(kUyari, QStringLiteral("\"TC(e-fatura) / VKN\" alanı boş olamaz."));
        return;
    }
    // SorguHesabi leads to a callable that tests false while no query is set up, so it is tested
    // before the call further down.
    if (!*EFaturaMukellefi::SorguHesabi) {
        ServisYok(QStringLiteral("e-Fatura kullanıcı sorgulaması"));
        return;
    }
    const QString baslik = QStringLiteral("e-Finans Uyarı");
    TEFaturaMukellefi sonuc;
    // EAbort is passed on ahead of the general handler, so that an abort does not appear as an
    // error message. Another Exception is shown with its text and leaves the button as it was.
    try {
        sonuc = (*EFaturaMukellefi::SorguHesabi)(vergiNo);
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        Tools::MessageDialog(baslik, e.Message());
        return;
    }
    // Two answers are kept apart: without Basarili the query itself failed and Aciklama is shown;
    // without Mevcut it worked but found no registered user, and the button stays as it was.
    if (!sonuc.Basarili) {
        Tools::MessageDialog(baslik, sonuc.Aciklama);
        return;
    }
    if (!sonuc.Mevcut)
        return;
    QPalette renk = ui->btnEFaturaKontrol->palette();
    renk.setColor(QPalette::ButtonText, QColor(0x00, 0x80, 0x00));
    ui->btnEFaturaKontrol->setPalette(renk);
    QFont yazi = ui->btnEFaturaKontrol->font();
    yazi.setBold(true);
    ui->btnEFaturaKontrol->setFont(yazi);
    ui->btnEFaturaKontrol->setText(QStringLiteral("e-Fatura Kullanılabilir."));
}

// Works in stages: the server address is checked, the file is fetched in a job, and its lines are
// checked as a whole before a control changes. Each failure message starts with sorun and adds its
// own reason on a new line. The new values stay in the window and in FModel until the user saves.
void TFEczane::AdresleriYenile()
{
    // The maker's address list from the program's file server (https only),
    // off the window's thread; a bad answer changes no edit.
    const QString sorun = QStringLiteral("Dosya alınırken sorun oluştu!");
    QUrl sunucu;
    try {
        sunucu = TFiyatSunucusu::AyarliAdres();
    } catch (const Exception &e) {
        Tools::MessageDialog(kUyari, sorun + QStringLiteral("\n") + e.Message());
        return;
    }
    if (sunucu.scheme() != QLatin1String("https")) {
        Tools::MessageDialog(kUyari, sorun + QStringLiteral("\n") + TFiyatSunucusu::AdresAyari
                                         + QStringLiteral(" bir https adresi olmalıdır."));
        return;
    }
    // Together with hata this tells two failures apart: a text in hata comes from an exception,
    // while no value and no text mean that the server does not have the file.
    std::optional<QByteArray> icerik;
    QString hata;
    Tools::Interaction().RunJob(QStringLiteral("Eczane Tanımları"), QStringLiteral("Servis adresleri alınıyor..."), 0, false,
                                [&](IProgress &) {
                                    // The exception is caught inside the job and carried out as
                                    // text, so the message box opens on the window's thread after
                                    // RunJob.
                                    try {
                                        icerik = TFiyatSunucusu(sunucu).Indir(QStringLiteral("nws.txt"));
                                    } catch (const std::exception &e) {
                                        hata = QString::fromUtf8(e.what());
                                    }
                                });
    QStringList satirlar;
    // "\r\n" stands first in the pattern, so a Windows line end counts once: "a\r\nb" gives two
    // lines. With "\r" tried first there would be an empty third line between them, and the lines
    // after it would move down.
    if (icerik)
        satirlar = QString::fromUtf8(*icerik).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    // An error from the job is kept; the lines are checked only when there is content and no error
    // so far.
    if (hata.isEmpty())
        hata = !icerik ? QStringLiteral("nws.txt sunucuda yok.") : TReferansDosyaIndirme::AdresListesiHatasi(satirlar);
    if (!hata.isEmpty()) {
        Tools::MessageDialog(kUyari, sorun + QStringLiteral("\n") + hata);
        return;
    }
    // The check above sees the lines as they came, while the values are taken from trimmed ones,
    // so blanks around an address do not reach the edits.
    for (QString &s : satirlar)
        s = s.trimmed();
    // What is typed stays; only the addresses and the insurance accounts change.
    std::unique_ptr<TEczaneParametreleri> yeni = FService->LoadParametre();
    // The order matters: the freshly loaded model takes the typed entries first, then the new
    // addresses over them, and fills the controls last. With the first two steps exchanged the
    // edits would put the old addresses back.
    TEntityControlMapper::mapControlToModel(this, *yeni);
    EczaneAdresListesi::ITSAdresleriniAta(*yeni, satirlar);
    EczaneAdresListesi::UTSAdresleriniAta(*yeni, satirlar);
    TEntityControlMapper::mapModelToControl(*yeni, this);
    // These six values have no edits, so the mapping cannot bring them into the window. They are
    // copied straight into FModel, where SaveEntity finds them and the password button reads three
    // of them.
    for (QString TEczaneParametreleri::*m : {&TEczaneParametreleri::EOSID, &TEczaneParametreleri::EOSUser,
                                              &TEczaneParametreleri::EOSPassword, &TEczaneParametreleri::EOSIDMC,
                                              &TEczaneParametreleri::EOSUSerMC, &TEczaneParametreleri::EOSPasswordMC})
        FModel.get()->*m = yeni.get()->*m;
    // Nothing is stored yet, so the window is marked as changed; copying the six members above
    // sets no mark by itself.
    InputControlManager()->SetModified(true);
    Tools::MessageDialog(kUyari, QStringLiteral("Ayarlar başarıyla güncellendi!"));
}

// Puts aNe in front of a fixed ending, so callers pass just the name of what cannot be done.
void TFEczane::ServisYok(const QString &aNe) const
{
    Tools::MessageDialog(kUyari, aNe + QStringLiteral(" bu sürümde yapılamıyor."));
}

// A new card and a card by id both lead to the one set of parameters, so the id is ignored.
void TFEczane::NewEntity() { LoadModel(); }
void TFEczane::LoadEntity(int) { LoadModel(); }

// Loads at the first show unless NewEntity or LoadEntity has done so already. FLoaded keeps a
// window that is hidden and shown again from loading once more, which would throw away entries not
// yet saved.
void TFEczane::showEvent(QShowEvent *aEvent)
{
    TFRepoKart::showEvent(aEvent);
    if (FLoaded)
        return;
    // Set before the load, so that another show event arriving while it runs does not start a
    // second one.
    FLoaded = true;
    LoadModel();
}

// Replaces the model and fills the window from it; entries not yet saved are lost. The lists are
// ready before values are chosen in them, and the modified mark is cleared at the end.
void TFEczane::LoadModel()
{
    FLoaded = true;
    // The old model is let go before the service loads the next one. If loading raises, FModel
    // stays empty, and SaveEntity then returns without doing anything.
    FModel.reset();
    FModel = FService->LoadParametre();
    FService->PrepareSave(*FModel);
    // The state that SaveEntity compares with. It is taken after PrepareSave, so whatever that
    // sets on the model does not count as a change by the user.
    FYuklenen = TEczaneParametreleriService::Snapshot(*FModel);
    // Without the program's cached parameters the rates come from the loaded ones.
    if (ui->cbTibbiMalzemeKdvOrani->count() == 0)
        KdvOranlariniDoldur(*FModel);
    ui->cbxUrunGrubu->ChangeSelectedItem(FModel->UrunGrubuID);
    ui->cbxAktarUrunGrubu->ChangeSelectedItem(FModel->AktarUrunGrubuID);
    // The member pointer picks the id, so one loop serves the card searches of the different
    // pages.
    for (const auto &[edit, member] : FKartlar)
        edit->ShowItemId(FModel.get()->*member);
    TEntityControlMapper::mapModelToControl(*FModel, this);
    // Called directly because a reload may leave the chosen insurer's row as it is, and Qt then
    // sends no currentIndexChanged. The edits would go on showing the account of the old model.
    MediClaimSecildi();
    const int depoSayisi = int(EnumCaptions<TCalisilacakEczaDepo>().size());
    // Starts at 1 because ordinal 0 has no item. The setter runs for warehouses outside the set as
    // well, which removes ticks left from an earlier load.
    for (int i = 1; i < depoSayisi; ++i)
        ui->cleCalisEczaDepolari->InputPropertiesEx()->SetChecked(
            i - 1, FModel->CalisEczaDepolari.Contains(static_cast<TCalisilacakEczaDepo>(i)));
    // Asked at each load, so the service page and the Vademecum edits follow the mode when the
    // window is loaded again.
    const bool servis = TAppManager::GetInstance().IsInServiceMode();
    ui->FServisSayfasi->setEnabled(servis);
    for (const char *name : {"edtVademecumKullaniciAdi", "edtVademecumKullaniciSifresi"})
        Edit(this, QString::fromLatin1(name))->setEnabled(servis);
    ui->dedIMSGunBaslangic->SetDate(QDate());
    ui->dedIMSAy->SetDate(QDate());
    // Stands last because filling the controls above may itself mark the window as changed.
    InputControlManager()->SetModified(false);
}

// Asks once for a kind of card if at least one of its stored headings has been emptied; three
// emptied ones still give one question. A heading that was only changed, or was empty before, does
// not count. aBuyuk and aKucuk are the same name in two spellings, for the two places in the text.
// False means the user declined, and SaveEntity stops.
bool TFEczane::OzelGrupOnay(const QString &aBuyuk, const QString &aKucuk, const QStringList &aMembers) const
{
    const TParametreClass &cls = TEczaneParametreleri::ParametreClass();
    bool iptal = false;
    for (const QString &name : aMembers) {
        const TParametreMember *m = cls.Member(name);
        // The old heading comes from FModel, so this has to run before mapControlToModel writes
        // the edits into it; afterwards the old text would be gone and no question asked. With
        // "Alerji" stored and only blanks in the edit, iptal becomes true.
        const QString eski = m->Get(FModel.get()).toString();
        const auto *edit = findChild<QLineEdit *>(m->ControlName);
        if (!eski.isEmpty() && edit && edit->text().trimmed().isEmpty())
            iptal = true;
    }
    if (!iptal)
        return true;
    return Tools::ConfirmationDialog(
        kOnay, QStringLiteral("%1 Grup İzahlarından bir veya birkaçı iptal edilmiş.|Bu işlem %2 kartlarında daha önce "
                              "tanımlanmış ilgili|izah bilgilerini silecek.Devam etmek istiyor musunuz?")
                   .arg(aBuyuk, aKucuk));
}

// The customer information goes to the maker again after the next login
// when what identifies the pharmacy changed.
void TFEczane::MusteriBilgisiDegistiyse() const
{
    const TParametreClass &cls = TEczaneParametreleri::ParametreClass();
    for (const char *name : {"EczaneAdi", "TCKimlikNo", "EczaciAdi", "EczaciSoyadi", "EMail", "Il", "Ilce",
                             "VerDairesi", "Adres1", "Adres2", "Telefon1", "Telefon2"}) {
        // The stored value is again the one still in FModel, so this comparison too must come
        // before the mapping.
        const TParametreMember *m = cls.Member(QString::fromLatin1(name));
        const auto *edit = findChild<QLineEdit *>(m->ControlName);
        if (edit && edit->text().trimmed() != m->Get(FModel.get()).toString()) {
            // One difference is enough: the mark is set to 0 and the loop ends, so a save writes
            // the ini file here at most once.
            Tools::WriteIni(Tools::CusInfoIniFile(),
                            QStringLiteral("Config"), QStringLiteral("Gonderildi_1"), QStringLiteral("0"));
            return;
        }
    }
}

// Works in three parts. First come checks and questions, which may return with FModel and the
// database unchanged; then the controls are written into FModel; last, the differences from the
// snapshot are stored and the window's state is renewed. The questions about lost data compare old
// with new, so they rely on FModel still holding the loaded values.
void TFEczane::SaveEntity()
{
    if (!FModel)
        return;
    auto *edtGLN = findChild<QLineEdit *>(QStringLiteral("edtGLN"));
    const QString gln = edtGLN->text().trimmed();
    // An empty number is allowed, and the edit itself takes no more than 13 characters, so after
    // this check the length is 0 or 13.
    if (!gln.isEmpty() && gln.size() < GlnUzunlugu) {
        ShowFieldError(edtGLN, kUyari,
                       QStringLiteral("Eczane GLN No alanının uzunluğu %1 karakter olmalıdır!").arg(GlnUzunlugu));
        return;
    }
    if (findChild<QCheckBox *>(QStringLiteral("chkMedulaBirKurumaAktar"))->isChecked() &&
        ui->sbeMedulaKurumu->CurrentItemId() <= 0) {
        ShowFieldError(ui->sbeMedulaKurumu, kUyari,
                       QStringLiteral("Meduladan gelen reçeteler bir kurumda toplansın işaretlendiğinden, "
                                      "Medula Kurumu seçmelisiniz!"));
        return;
    }
    // Of the four combinations, neither controlled transfer nor a group is refused. Both together
    // give a notice and the save goes on, with the group dropped further down. Either one alone
    // passes without a message.
    const bool kontrollu = findChild<QCheckBox *>(QStringLiteral("chkKontrolluAktarim"))->isChecked();
    const bool aktarGrubu = ui->cbxAktarUrunGrubu->GetSelectedItemId() > 0;
    if (!kontrollu && !aktarGrubu) {
        ShowFieldError(ui->cbxAktarUrunGrubu, kUyari,
                       QStringLiteral("Stok kontrollü aktarım seçilmediği için Aktarımda Varsayılan Ürün "
                                      "Grubu seçmelisiniz!"));
        return;
    }
    if (kontrollu && aktarGrubu)
        Tools::MessageDialog(QStringLiteral("Bilgi"), QStringLiteral("Stok kontrollü aktarım seçildiği için Aktarımda "
                                                                     "Varsayılan Ürün Grubu dikkate alınmayacaktır!"));
    // Asks only when shelf tracking goes from on to off: FModel->RafTakip is the loaded state and
    // the box the new one. A "no" ends the save.
    if (FModel->RafTakip && !findChild<QCheckBox *>(QStringLiteral("chkRafTakip"))->isChecked() &&
        !Tools::ConfirmationDialog(kOnay, QStringLiteral("Raf Takibi iptal edilmiş.|Bu işlem ürün kartlarında daha "
                                                         "önce|tanımlanmış raf bilgilerini silecek.Devam etmek istiyor "
                                                         "musunuz?")))
        return;
    const QList<std::pair<QString, QString>> kartlar = {{QStringLiteral("Urun"), QStringLiteral("Ürün")},
                                                         {QStringLiteral("Cari"), QStringLiteral("Cari")},
                                                         {QStringLiteral("Kurum"), QStringLiteral("Kurum")},
                                                         {QStringLiteral("Doktor"), QStringLiteral("Doktor")},
                                                         {QStringLiteral("Hasta"), QStringLiteral("Hasta")}};
    static const QLocale turkce(QLocale::Turkish, QLocale::Turkey);
    for (const auto &[ad, baslik] : kartlar) {
        QStringList members;
        for (int i = 1; i <= 3; ++i)
            members << QStringLiteral("%1OzelGrup%2").arg(ad).arg(i);
        // Up to five questions can follow one another, one for each kind of card with emptied
        // headings. The first "no" ends the save with nothing stored.
        if (!OzelGrupOnay(baslik, turkce.toLower(baslik), members))
            return;
    }
    // May write to the ini file, so it waits until the last question has been answered.
    MusteriBilgisiDegistiyse();

    // The provisioning members have no controls: they stay as loaded.
    TEntityControlMapper::mapControlToModel(this, *FModel);
    // Gives "nothing chosen" a single value: 0 and negative ids become -1, while 42 stays 42.
    // Otherwise an empty choice could be 0 at one time and -1 at another and look like a change.
    const auto kimlik = [](int aId) { return aId > 0 ? aId : -1; };
    for (const auto &[edit, member] : FKartlar)
        FModel.get()->*member = kimlik(edit->CurrentItemId());
    FModel->UrunGrubuID = kimlik(ui->cbxUrunGrubu->GetSelectedItemId());
    FModel->AktarUrunGrubuID = kimlik(ui->cbxAktarUrunGrubu->GetSelectedItemId());
    // Read after the mapping, so this is the new state of the box. The group is cleared in the
    // model and in the combo alike, so the window shows what is stored.
    if (FModel->KontrolluAktarim) {
        FModel->AktarUrunGrubuID = -1;
        ui->cbxAktarUrunGrubu->setCurrentIndex(-1);
    }
    // Built up again from an empty set, so a warehouse whose tick was removed drops out. Item i -
    // 1 stands for ordinal i, as in LoadModel.
    FModel->CalisEczaDepolari.Clear();
    const int depoSayisi = int(EnumCaptions<TCalisilacakEczaDepo>().size());
    for (int i = 1; i < depoSayisi; ++i)
        if (ui->cleCalisEczaDepolari->InputPropertiesEx()->GetChecked(i - 1))
            FModel->CalisEczaDepolari.Include(static_cast<TCalisilacakEczaDepo>(i));
    // Only what this window changed: another workstation's change meanwhile stays.
    FService->SaveChangedMembers(FYuklenen, *FModel);
    // The stored state becomes the new basis. Otherwise a second save in the same window would be
    // compared with the first load and write the earlier changes again.
    FYuklenen = TEczaneParametreleriService::Snapshot(*FModel);
    // Reloads the parameters cached in TAppManager. It has to follow the save, or the cache would
    // take up the old values.
    TAppManager::GetInstance().EczaneParametreleriniYukle();
    InputControlManager()->SetModified(false);
    // Reached only after the changes have been stored; each refusal above returns without it.
    FinishSave(0);
}
