/*
 * Collects the criteria for the stock movement report, turns them into a filter record and shows
 * the query result with columns that fit the chosen list type. The list type is the centre of the
 * screen: it decides the sort choices, whether the time boxes can be used, which fields are hidden
 * and which print design is selected. List type and design follow each other in both directions,
 * with FTasarimDegisiyor marking a change that comes from the code. Settings that depend on the
 * installation are applied at the first show, which can also preset the criteria and run the
 * report at once.
 */
#include "report/stock/forms/FStokRapor_HareketListesi.h"

#include "data/AppManager.h"
#include "data/ProgramParametreleri.h"
#include "db/DM.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxEntityCheckComboBox.h"
#include "ui/EnumerationProviders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimeEdit>

using namespace ApplicationConsts;

namespace {
// Design names in the order of the list type box, so an index in one is an index in the other. The
// third name differs from that box's third caption, which is why the two are matched by position
// and not by text.
const QStringList kTasarimlar = {QStringLiteral("Detay Liste"), QStringLiteral("Normal Liste"),
                                 QStringLiteral("Tek Kalem Liste")};
} // namespace

// The pointers have no initialisers, but make_unique value-initialises the struct, so they are
// null until the constructor sets them. The widgets belong to their Qt parents.
struct TFStokRapor_HareketListesi::Ui {
    TNorvik_cxDateEdit *edtBasTar, *edtBitTar;
    TRaporAralikKutusu *lcbBaslangicUrunAdi, *lcbBitisUrunAdi, *lcbKullanici, *lcbBasCari, *lcbBitCari;
    QComboBox *lcbIslemTipi, *lcbDurum, *lcbSiralamaTipi, *lcbHesapAdi, *lcbListeTipi;
    TNorvik_cxEntityCheckComboBox *cbxFirma, *cbxUrunGrubu, *cbxIslemYeri, *cbxReceteTipi, *cbxOkcDurumu;
    QLineEdit *sedMinMevcut, *sedMaxMevcut, *edtMinFiyat, *edtMaxFiyat;
    QTimeEdit *edtBasSaat, *edtBitSaat;
    QCheckBox *chkNegatifMevcut, *chkSeriFarkli, *chkRenkliUyari, *chkUts;
};

TFStokRapor_HareketListesi::TFStokRapor_HareketListesi(QWidget *aOwner) : TFStokRaporEkrani(aOwner),
      ui(std::make_unique<Ui>())
{
    setWindowTitle(QStringLiteral("Stok Hareket"));
    ui->edtBasTar = TarihKutusu(QStringLiteral("Başlangıç Tarih"), QStringLiteral("edtBasTar"));
    ui->edtBitTar = TarihKutusu(QStringLiteral("Bitiş Tarih"), QStringLiteral("edtBitTar"));
    VarsayilanTarihAraligi(ui->edtBasTar, ui->edtBitTar);
    ui->lcbBaslangicUrunAdi = Satir(QStringLiteral("Baş. Ürün Adı"), AralikKutusu(arUrun, {}), QStringLiteral("lcbBaslangicUrunAdi"));
    ui->lcbBitisUrunAdi = Satir(QStringLiteral("Bit. Ürün Adı"), AralikKutusu(arUrun, {}), QStringLiteral("lcbBitisUrunAdi"));
    // Filtre casts this index to TStokHareketTipi, so the captions must stay in enum order.
    ui->lcbIslemTipi = Satir(QStringLiteral("İşlem Tipi"), SabitListe(EnumCaptions<TStokHareketTipi>(), {}), QStringLiteral("lcbIslemTipi"));
    ui->cbxFirma = FirmaListesi();
    ui->cbxUrunGrubu = UrunGrubuListesi();
    ui->lcbDurum = DurumListesi();
    OzelGruplar = OzelGrupListeleri();
    ui->cbxReceteTipi = Satir(QStringLiteral("Reçete Tipi"),
                          StokRaporKontrolleri::EnumCheckListesi(tsGenel, {}, EnumCaptions<TReceteTipi>(), true),
                          QStringLiteral("cbxReceteTipi"));
    ui->cbxIslemYeri = Satir(QStringLiteral("İşlem Yeri"), new TNorvik_cxEntityCheckComboBox(tsGenel), QStringLiteral("cbxIslemYeri"));
    ui->cbxIslemYeri->SetProvider(std::make_shared<TStokFisTipiProvider>(EnumCaptions<TStokFisTipi>(), true), true);
    ui->cbxIslemYeri->SetEmptySelectionText(QStringLiteral("Hepsi"));
    ui->lcbKullanici = Satir(QStringLiteral("Kullanici"), AralikKutusu(arKullanici, {}), QStringLiteral("lcbKullanici"));
    // Left empty here: ListeTipiDegisti fills it, as its entries depend on the list type.
    ui->lcbSiralamaTipi = Satir(QStringLiteral("Sıralama Tipi"), SabitListe({}, {}), QStringLiteral("lcbSiralamaTipi"));
    ui->sedMinMevcut = SayiKutusu(QStringLiteral("Min. Mevcudu"), QStringLiteral("sedMinMevcut"), QStringLiteral("-9999999"));
    ui->sedMaxMevcut = SayiKutusu(QStringLiteral("Max. Mevcudu"), QStringLiteral("sedMaxMevcut"), QStringLiteral("999999"));
    ui->edtMinFiyat = SayiKutusu(QStringLiteral("Min. Fiyat"), QStringLiteral("edtMinFiyat"));
    ui->edtMaxFiyat = SayiKutusu(QStringLiteral("Max. Fiyat"), QStringLiteral("edtMaxFiyat"));
    ui->lcbBasCari = Satir(QStringLiteral("Baş. Cari"), AralikKutusu(arHasta, {}), QStringLiteral("lcbBasCari"));
    ui->lcbBitCari = Satir(QStringLiteral("Bit. Cari"), AralikKutusu(arHasta, {}), QStringLiteral("lcbBitCari"));
    ui->lcbHesapAdi = Satir(QStringLiteral("Hesap Adı"),
                        SabitListe({QStringLiteral("Hepsi"), QStringLiteral("Hasta"), QStringLiteral("Doktor"),
                                    QStringLiteral("Kurum"), QStringLiteral("Depolar"), QStringLiteral("Eczaneler"),
                                    QStringLiteral("Genel Giderler"), QStringLiteral("Diger")}, {}),
                        QStringLiteral("lcbHesapAdi"));
    ui->edtBasSaat = Satir(QStringLiteral("Baş. Saat"), new QTimeEdit(QTime(0, 0), tsGenel), QStringLiteral("edtBasSaat"));
    ui->edtBitSaat = Satir(QStringLiteral("Bit. Saat"), new QTimeEdit(QTime(23, 59, 59), tsGenel), QStringLiteral("edtBitSaat"));
    // Untouched, the two times span the whole day. They are unlocked only by the sort that uses
    // the time of day, see the handler of lcbSiralamaTipi below.
    for (QTimeEdit *t : {ui->edtBasSaat, ui->edtBitSaat}) {
        t->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        t->setEnabled(false);
    }
    ui->lcbListeTipi = Satir(QStringLiteral("Liste Tipi"),
                         SabitListe({QStringLiteral("Detay Liste"), QStringLiteral("Normal Liste"),
                                     QStringLiteral("Normal(Tek Kalem) Liste")}, {}),
                         QStringLiteral("lcbListeTipi"));
    ui->chkNegatifMevcut = Secim(QStringLiteral("Negatif Mevcutluları Gösterme"), QStringLiteral("chkNegatifMevcut"));
    ui->chkSeriFarkli = Secim(QStringLiteral("Seri ve Stok Adedi Farklı Olanları Göster"), QStringLiteral("chkSeriFarkli"));
    ui->chkRenkliUyari = Secim(QStringLiteral("Renkli Reçete Giriş Uyarısı"), QStringLiteral("chkRenkliUyari"));
    // Offered only once the device-tracking token is set; the cash-register
    // states only where the register prints sales (both decided when shown).
    ui->chkUts = Secim(QStringLiteral("ÜTS'li İlaç"), QStringLiteral("chkUts"));
    ui->chkUts->setVisible(false);
    ui->cbxOkcDurumu = Satir(QStringLiteral("Okc Durumu"),
                         StokRaporKontrolleri::EnumCheckListesi(tsGenel, {}, EnumCaptions<TOkcState>(), false),
                         QStringLiteral("cbxOkcDurumu"));
    ui->cbxOkcDurumu->setVisible(false);
    if (QLabel *l = StokRaporKontrolleri::Etiketi(ui->cbxOkcDurumu))
        l->setVisible(false);
    // Fills the sort box for the first entry. It runs before the connections below, so none of
    // their handlers fire during the setup.
    ListeTipiDegisti(0);
    // The sort choices are replaced first, then the design of the same position is selected. If no
    // such design is installed, findText gives -1 and the current design stays.
    connect(ui->lcbListeTipi, &QComboBox::currentIndexChanged, this, [this](int aTip) {
        ListeTipiDegisti(aTip);
        // Selecting a design emits currentTextChanged at once, inside this call. The flag keeps
        // the handler below from answering a change that started here.
        FTasarimDegisiyor = true;
        const int i = cbxRaporTasarim->findText(kTasarimlar.value(aTip));
        if (i >= 0)
            cbxRaporTasarim->setCurrentIndex(i);
        FTasarimDegisiyor = false;
    });
    // A design of a list type's name chooses that list type.
    connect(cbxRaporTasarim, &QComboBox::currentTextChanged, this, [this](const QString &aAd) {
        // A design with another name gives -1 and leaves the list type alone. Choosing "Tek Kalem
        // Liste" gives 2, the list type box moves to 2, and its handler then looks up the design
        // that is already current, so the exchange ends there.
        const int tip = kTasarimlar.indexOf(aAd);
        if (!FTasarimDegisiyor && tip >= 0 && tip != ui->lcbListeTipi->currentIndex())
            ui->lcbListeTipi->setCurrentIndex(tip);
    });
    connect(ui->lcbSiralamaTipi, &QComboBox::currentIndexChanged, this, [this](int aSira) {
        // The list type is tested as well because in the per-product list the same box holds
        // another enum's entries, so its index must not be compared with a movement sort.
        const bool saatli = ui->lcbListeTipi->currentIndex() != shltTekKalem && aSira == shrstIslemTarihVeSaatineGore;
        ui->edtBasSaat->setEnabled(saatli);
        ui->edtBitSaat->setEnabled(saatli);
    });
    // One caption table serves all three list types; btnShowReportClick sets which fields are
    // hidden for each.
    FDataSourceColumnsList = {{"UrunAdi", "Ürün Adı"}, {"Miktar", "Adet"}, {"MalFazlasi", "Mal Faz."}, {"Fiyat", "Fiyat"},
                              {"Tutar", "Tutar"}, {"IslemTarihi", "İşlem Tarihi"}, {"IslemTipi", "İşlem Tipi"},
                              {"IslemYeri", "İşlem Yeri"}, {"IslemIzahi", "İşlem İzahı"}, {"Gsm", "Gsm"},
                              {"SeriMevcut", "Seri Adet"}, {"KurumFiyat", "Kurum Fiyat"}, {"SonAlisFiyati", "Son Alış Fiyatı"},
                              {"IslemNumarasi", "İşl.No"}, {"Iskonto", "İskonto"}, {"IskontoluTutar", "İsk. Tutar"},
                              {"Barkod", "Barkod"}, {"Kullanici", "Kullanıcı"}, {"UrunGrubu", "Ürün Grubu"},
                              {"KdvOrani", "Kdv"}, {"OkcState", "Okc Durumu"}, {"Mevcut", "Mevcut"},
                              {"BasMevcut", "Baş.Mevcut"}, {"Giren", "Giren"}, {"Cikan", "Cikan"},
                              {"GirenlerToplami", "Girenler Top."}, {"CikanlarToplami", "Çıkanlar Top."}};
    FDataSourceColumnsWidths = {{"UrunAdi", 150},        {"Miktar", 20},          {"MalFazlasi", 20},
                                {"Fiyat", 20},           {"Tutar", 20},           {"IslemTarihi", 30},
                                {"IslemTipi", 10},       {"IslemYeri", 80},       {"IslemIzahi", 40},
                                {"Gsm", 30},             {"SeriMevcut", 20},      {"KurumFiyat", 15},
                                {"SonAlisFiyati", 20},   {"IslemNumarasi", 10},   {"Barkod", 25},
                                {"Iskonto", 10},         {"IskontoluTutar", 20},  {"Kullanici", 15},
                                {"UrunGrubu", 40},       {"KdvOrani", 20},        {"OkcState", 30},
                                {"Mevcut", 20},          {"BasMevcut", 20},       {"Giren", 20},
                                {"Cikan", 20},           {"GirenlerToplami", 20}, {"CikanlarToplami", 20}};
    FDataSourceColumnsBolds = {{"UrunAdi", true}, {"Miktar", true},  {"Fiyat", true},         {"Tutar", true},
                               {"Iskonto", true}, {"IskontoluTutar", true}, {"Kullanici", true}};
    // Movement lines only: a per-product row has no document.
    HareketYeriEkle(QStringLiteral("Id"), true, [this] { return FGosterilenListeTipi != shltTekKalem; });
}

TFStokRapor_HareketListesi::~TFStokRapor_HareketListesi() = default;

// Swaps the sort entries between the per-product list (5) and the movement lists (8). The
// positions are cast to enums in Filtre, so neither list may be reordered on its own.
void TFStokRapor_HareketListesi::ListeTipiDegisti(int aTip)
{
    // Emptying the box reports index -1 to the sort handler, which locks the time boxes. A change
    // of list type therefore always drops the earlier sort and starts again at the first entry.
    ui->lcbSiralamaTipi->clear();
    ui->lcbSiralamaTipi->addItems(aTip == shltTekKalem
                                  ? QStringList{QStringLiteral("Ürün Adına Göre"), QStringLiteral("Girene Göre (Küçükten Büyüğe)"),
                                                QStringLiteral("Girene Göre (Büyükten Küçüğe)"),
                                                QStringLiteral("Çıkana Göre (Küçükten Büyüğe)"),
                                                QStringLiteral("Çıkana Göre (Büyükten Küçüğe)")}
                                  : QStringList{QStringLiteral("İşlem Tarihine Göre"), QStringLiteral("Adede Göre(Artan)"),
                                                QStringLiteral("Adede Göre(Azalan)"), QStringLiteral("Ürün Adına Göre"),
                                                QStringLiteral("Tutara Göre(Artan)"), QStringLiteral("Tutara Göre(Azalan)"),
                                                QStringLiteral("İşlem Tarihine + Saatine Göre"),
                                                QStringLiteral("İşlem Izahına Göre")});
    ui->lcbSiralamaTipi->setCurrentIndex(0);
}

// The work after the base call is done once, at the first show; later shows return early and keep
// the user's criteria.
void TFStokRapor_HareketListesi::showEvent(QShowEvent *aEvent)
{
    TFStokRaporEkrani::showEvent(aEvent);
    if (FHazir)
        return;
    // Set before the rest, so a further show event that arrives while the report below is running
    // does not start the setup again.
    FHazir = true;
    ui->chkUts->setVisible(TDM::IsUtsReadyToUse());
    // The parameters may be absent; the cash-register states then stay hidden. Either of the two
    // flags is enough to show them, and the label has to be switched together with the box.
    const TProgramParametreleri *pp = TAppManager::GetInstance().ProgramParametreleri();
    const bool okc = pp && (pp->UseOKCPerakende || pp->UseOKCRecete);
    ui->cbxOkcDurumu->setVisible(okc);
    if (QLabel *l = StokRaporKontrolleri::Etiketi(ui->cbxOkcDurumu))
        l->setVisible(okc);
    OzelGruplar.EtiketleriYaz();
    // Brings the list type in line with the design already selected. A design outside the three
    // names gives -1 and the detail list remains.
    const int tip = kTasarimlar.indexOf(cbxRaporTasarim->currentText());
    if (tip >= 0)
        ui->lcbListeTipi->setCurrentIndex(tip);
    // Opened by the owed-drug reminder: that period's owed drugs by description.
    if (OnAyarliAcilis()) {
        ui->edtBitTar->SetDate(InitialBitTar.date());
        ui->edtBasTar->SetDate(InitialBasTar.date());
        // Must come before the sort is set: a change of list type refills the sort box and returns
        // it to the first entry, which would lose the sort chosen below. It also overrides a list
        // type just taken from the design.
        ui->lcbListeTipi->setCurrentIndex(shltDetay);
        // The box is checked by caption, so the enum value is first translated into its text.
        ui->cbxIslemYeri->CheckItem(EnumCaptions<TStokFisTipi>().value(sftBorcIlac));
        ui->lcbSiralamaTipi->setCurrentIndex(shrstIslemIzahi);
        OnAyarliRaporAl();
    }
}

// Takes one snapshot of the controls and changes none of them. Several combo indexes are cast
// directly to enums, so their entries have to stay in the order of those enums.
TStokHareketListesiFiltresi TFStokRapor_HareketListesi::Filtre() const
{
    TStokHareketListesiFiltresi f;
    const int tip = ui->lcbListeTipi->currentIndex();
    const int sira = ui->lcbSiralamaTipi->currentIndex();
    // Only a positive key counts as a chosen patient: 42 becomes "42", while 0 or a negative key
    // becomes an empty string.
    const auto cariId = [](TRaporAralikKutusu *k) {
        const int id = Anahtar(k);
        return id > 0 ? QString::number(id) : QString();
    };
    f.BaslangicCariId = cariId(ui->lcbBasCari);
    f.BitisCariId = cariId(ui->lcbBitCari);
    f.CariSecimGrubu = TCariSecimGrubu(ui->lcbHesapAdi->currentIndex());
    f.BaslangicTarih = ui->edtBasTar->Date();
    f.BitisTarih = ui->edtBitTar->Date();
    f.BaslangicSaat = ui->edtBasSaat->time().toString(QStringLiteral("HH:mm:ss"));
    f.BitisSaat = ui->edtBitSaat->time().toString(QStringLiteral("HH:mm:ss"));
    f.BaslangicUrunAdi = ui->lcbBaslangicUrunAdi->currentText();
    f.BitisUrunAdi = ui->lcbBitisUrunAdi->currentText();
    f.HareketTipi = TStokHareketTipi(ui->lcbIslemTipi->currentIndex());
    f.UrunGrubu = Secililer(ui->cbxUrunGrubu);
    f.Durum = TDurumTipi(ui->lcbDurum->currentIndex());
    f.Firma = Secililer(ui->cbxFirma);
    f.OzelGrup1 = Secililer(OzelGruplar.Grup1);
    f.OzelGrup2 = Secililer(OzelGruplar.Grup2);
    f.OzelGrup3 = Secililer(OzelGruplar.Grup3);
    f.ReceteTipi = Secililer(ui->cbxReceteTipi);
    f.IslemYeri = Secililer(ui->cbxIslemYeri);
    // The same selection goes into the filter twice, as Secililer's result above and here as one
    // joined id list.
    f.IslemYeriIdList = JoinIdsWithOuterCommas(GetSelectedItemValues(ui->cbxIslemYeri));
    // The patient range's prescriptions, start name as the lower bound.
    f.Recete = FStokRaporService->GetReceteListByHastaAdiSoyadi(ui->lcbBasCari->currentText(), ui->lcbBitCari->currentText());
    // One sort box serves two enums; the one that does not apply gets 0. With index 2 in the
    // per-product list, Siralama is 0 and TekKalemSiralama is 2; in the other lists it is the
    // reverse. SiralamaIndex carries the plain index in both cases.
    f.Siralama = TStokHareketRaporSiralamaTipi(tip == shltTekKalem ? 0 : sira);
    f.TekKalemSiralama = TStokRaporHareketTekKalemListeTipi(tip == shltTekKalem ? sira : 0);
    f.SiralamaIndex = sira;
    f.ListeTipi = TStokHareketRaporListeTipi(tip);
    // The stock and price limits are handed over as the text in the boxes; nothing is converted or
    // checked here.
    f.maxMevcut = ui->sedMaxMevcut->text();
    f.minMevcut = ui->sedMinMevcut->text();
    f.maxFiyat = ui->edtMaxFiyat->text();
    f.minFiyat = ui->edtMinFiyat->text();
    f.KullaniciId = Anahtar(ui->lcbKullanici);
    // Fixed, as this screen has no control for it.
    f.CariUnvanId = 0;
    f.NegatifMevcutGosterme = ui->chkNegatifMevcut->isChecked();
    f.SeriveStokAdediFarkliOlanGoster = ui->chkSeriFarkli->isChecked();
    f.GirisUyari = ui->chkRenkliUyari->isChecked();
    f.Uts = ui->chkUts->isChecked();
    f.OkcDurumu = Secililer(ui->cbxOkcDurumu);
    return f;
}

// The filter is read once and the same copy decides the columns, the query and the remembered list
// type, so the three agree even if a control changes meanwhile.
void TFStokRapor_HareketListesi::btnShowReportClick()
{
    TFStokRaporEkrani::btnShowReportClick();
    const TStokHareketListesiFiltresi f = Filtre();
    // The field lists are members and survive from one run to the next. Every case therefore sets
    // both of them, and before Goster is called.
    switch (f.ListeTipi) {
    case shltDetay:
        HiddenFieldsList = {"Kullanici", "Iskonto", "IskontoluTutar"};
        VisibleFieldsList = {"IslemIzahi", "Gsm", "SeriMevcut", "Fiyat", "KurumFiyat", "Kullanici", "OkcDurumu"};
        break;
    case shltNormal:
        HiddenFieldsList = {"Kullanici", "Iskonto", "IskontoluTutar", "IslemIzahi", "Gsm", "SeriMevcut", "Fiyat", "KurumFiyat"};
        // Without this the visible fields of an earlier detail run would still apply to this list.
        VisibleFieldsList.clear();
        break;
    case shltTekKalem:
        HiddenFieldsList = {"Kullanici", "Barkod", "Iskonto", "IskontoluTutar", "IslemIzahi", "Gsm",
                            "SeriMevcut", "Fiyat", "KurumFiyat", "OkcDurumu"};
        VisibleFieldsList.clear();
        break;
    }
    const TRaporSorgu q = TStokRaporService::GetStokHareketListesiSorgusu(f);
    Goster(SorguCalistir(q.Sql, q.Params));
    // Remembers the type of the rows on display, which can differ from the box once the user
    // changes it without running the report again. The movement action added in the constructor
    // tests this value. It is set last, so a query that throws leaves the earlier value in place.
    FGosterilenListeTipi = f.ListeTipi;
}
