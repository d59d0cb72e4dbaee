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
const QStringList kTasarimlar = {QStringLiteral("Detay Liste"), QStringLiteral("Normal Liste"),
                                 QStringLiteral("Tek Kalem Liste")};
} // namespace

TFStokRapor_HareketListesi::TFStokRapor_HareketListesi(QWidget *aOwner) : TFStokRaporEkrani(aOwner)
{
    setWindowTitle(QStringLiteral("Stok Hareket"));
    edtBasTar = TarihKutusu(QStringLiteral("Başlangıç Tarih"), QStringLiteral("edtBasTar"));
    edtBitTar = TarihKutusu(QStringLiteral("Bitiş Tarih"), QStringLiteral("edtBitTar"));
    VarsayilanTarihAraligi(edtBasTar, edtBitTar);
    lcbBaslangicUrunAdi = Satir(QStringLiteral("Baş. Ürün Adı"), AralikKutusu(arUrun, {}), QStringLiteral("lcbBaslangicUrunAdi"));
    lcbBitisUrunAdi = Satir(QStringLiteral("Bit. Ürün Adı"), AralikKutusu(arUrun, {}), QStringLiteral("lcbBitisUrunAdi"));
    lcbIslemTipi = Satir(QStringLiteral("İşlem Tipi"), SabitListe(EnumCaptions<TStokHareketTipi>(), {}), QStringLiteral("lcbIslemTipi"));
    cbxFirma = FirmaListesi();
    cbxUrunGrubu = UrunGrubuListesi();
    lcbDurum = DurumListesi();
    OzelGruplar = OzelGrupListeleri();
    cbxReceteTipi = Satir(QStringLiteral("Reçete Tipi"),
                          StokRaporKontrolleri::EnumCheckListesi(tsGenel, {}, EnumCaptions<TReceteTipi>(), true),
                          QStringLiteral("cbxReceteTipi"));
    cbxIslemYeri = Satir(QStringLiteral("İşlem Yeri"), new TNorvik_cxEntityCheckComboBox(tsGenel), QStringLiteral("cbxIslemYeri"));
    cbxIslemYeri->SetProvider(std::make_shared<TStokFisTipiProvider>(EnumCaptions<TStokFisTipi>(), true), true);
    cbxIslemYeri->SetEmptySelectionText(QStringLiteral("Hepsi"));
    lcbKullanici = Satir(QStringLiteral("Kullanici"), AralikKutusu(arKullanici, {}), QStringLiteral("lcbKullanici"));
    lcbSiralamaTipi = Satir(QStringLiteral("Sıralama Tipi"), SabitListe({}, {}), QStringLiteral("lcbSiralamaTipi"));
    sedMinMevcut = SayiKutusu(QStringLiteral("Min. Mevcudu"), QStringLiteral("sedMinMevcut"), QStringLiteral("-9999999"));
    sedMaxMevcut = SayiKutusu(QStringLiteral("Max. Mevcudu"), QStringLiteral("sedMaxMevcut"), QStringLiteral("999999"));
    edtMinFiyat = SayiKutusu(QStringLiteral("Min. Fiyat"), QStringLiteral("edtMinFiyat"));
    edtMaxFiyat = SayiKutusu(QStringLiteral("Max. Fiyat"), QStringLiteral("edtMaxFiyat"));
    lcbBasCari = Satir(QStringLiteral("Baş. Cari"), AralikKutusu(arHasta, {}), QStringLiteral("lcbBasCari"));
    lcbBitCari = Satir(QStringLiteral("Bit. Cari"), AralikKutusu(arHasta, {}), QStringLiteral("lcbBitCari"));
    lcbHesapAdi = Satir(QStringLiteral("Hesap Adı"),
                        SabitListe({QStringLiteral("Hepsi"), QStringLiteral("Hasta"), QStringLiteral("Doktor"),
                                    QStringLiteral("Kurum"), QStringLiteral("Depolar"), QStringLiteral("Eczaneler"),
                                    QStringLiteral("Genel Giderler"), QStringLiteral("Diger")}, {}),
                        QStringLiteral("lcbHesapAdi"));
    edtBasSaat = Satir(QStringLiteral("Baş. Saat"), new QTimeEdit(QTime(0, 0), tsGenel), QStringLiteral("edtBasSaat"));
    edtBitSaat = Satir(QStringLiteral("Bit. Saat"), new QTimeEdit(QTime(23, 59, 59), tsGenel), QStringLiteral("edtBitSaat"));
    for (QTimeEdit *t : {edtBasSaat, edtBitSaat}) {
        t->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        t->setEnabled(false);
    }
    lcbListeTipi = Satir(QStringLiteral("Liste Tipi"),
                         SabitListe({QStringLiteral("Detay Liste"), QStringLiteral("Normal Liste"),
                                     QStringLiteral("Normal(Tek Kalem) Liste")}, {}),
                         QStringLiteral("lcbListeTipi"));
    chkNegatifMevcut = Secim(QStringLiteral("Negatif Mevcutluları Gösterme"), QStringLiteral("chkNegatifMevcut"));
    chkSeriFarkli = Secim(QStringLiteral("Seri ve Stok Adedi Farklı Olanları Göster"), QStringLiteral("chkSeriFarkli"));
    chkRenkliUyari = Secim(QStringLiteral("Renkli Reçete Giriş Uyarısı"), QStringLiteral("chkRenkliUyari"));
    // Offered only once the device-tracking token is set; the cash-register
    // states only where the register prints sales (both decided when shown).
    chkUts = Secim(QStringLiteral("ÜTS'li İlaç"), QStringLiteral("chkUts"));
    chkUts->setVisible(false);
    cbxOkcDurumu = Satir(QStringLiteral("Okc Durumu"),
                         StokRaporKontrolleri::EnumCheckListesi(tsGenel, {}, EnumCaptions<TOkcState>(), false),
                         QStringLiteral("cbxOkcDurumu"));
    cbxOkcDurumu->setVisible(false);
    if (QLabel *l = StokRaporKontrolleri::Etiketi(cbxOkcDurumu))
        l->setVisible(false);
    ListeTipiDegisti(0);
    connect(lcbListeTipi, &QComboBox::currentIndexChanged, this, [this](int aTip) {
        ListeTipiDegisti(aTip);
        FTasarimDegisiyor = true;
        const int i = cbxRaporTasarim->findText(kTasarimlar.value(aTip));
        if (i >= 0)
            cbxRaporTasarim->setCurrentIndex(i);
        FTasarimDegisiyor = false;
    });
    // A design of a list type's name chooses that list type.
    connect(cbxRaporTasarim, &QComboBox::currentTextChanged, this, [this](const QString &aAd) {
        const int tip = kTasarimlar.indexOf(aAd);
        if (!FTasarimDegisiyor && tip >= 0 && tip != lcbListeTipi->currentIndex())
            lcbListeTipi->setCurrentIndex(tip);
    });
    connect(lcbSiralamaTipi, &QComboBox::currentIndexChanged, this, [this](int aSira) {
        const bool saatli = lcbListeTipi->currentIndex() != shltTekKalem && aSira == shrstIslemTarihVeSaatineGore;
        edtBasSaat->setEnabled(saatli);
        edtBitSaat->setEnabled(saatli);
    });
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

void TFStokRapor_HareketListesi::ListeTipiDegisti(int aTip)
{
    lcbSiralamaTipi->clear();
    lcbSiralamaTipi->addItems(aTip == shltTekKalem
                                  ? QStringList{QStringLiteral("Ürün Adına Göre"), QStringLiteral("Girene Göre (Küçükten Büyüğe)"),
                                                QStringLiteral("Girene Göre (Büyükten Küçüğe)"),
                                                QStringLiteral("Çıkana Göre (Küçükten Büyüğe)"),
                                                QStringLiteral("Çıkana Göre (Büyükten Küçüğe)")}
                                  : QStringList{QStringLiteral("İşlem Tarihine Göre"), QStringLiteral("Adede Göre(Artan)"),
                                                QStringLiteral("Adede Göre(Azalan)"), QStringLiteral("Ürün Adına Göre"),
                                                QStringLiteral("Tutara Göre(Artan)"), QStringLiteral("Tutara Göre(Azalan)"),
                                                QStringLiteral("İşlem Tarihine + Saatine Göre"),
                                                QStringLiteral("İşlem Izahına Göre")});
    lcbSiralamaTipi->setCurrentIndex(0);
}

void TFStokRapor_HareketListesi::showEvent(QShowEvent *aEvent)
{
    TFStokRaporEkrani::showEvent(aEvent);
    if (FHazir)
        return;
    FHazir = true;
    chkUts->setVisible(TDM::IsUtsReadyToUse());
    const TProgramParametreleri *pp = TAppManager::GetInstance().ProgramParametreleri();
    const bool okc = pp && (pp->UseOKCPerakende || pp->UseOKCRecete);
    cbxOkcDurumu->setVisible(okc);
    if (QLabel *l = StokRaporKontrolleri::Etiketi(cbxOkcDurumu))
        l->setVisible(okc);
    OzelGruplar.EtiketleriYaz();
    const int tip = kTasarimlar.indexOf(cbxRaporTasarim->currentText());
    if (tip >= 0)
        lcbListeTipi->setCurrentIndex(tip);
    // Opened by the owed-drug reminder: that period's owed drugs by description.
    if (OnAyarliAcilis()) {
        edtBitTar->SetDate(InitialBitTar.date());
        edtBasTar->SetDate(InitialBasTar.date());
        lcbListeTipi->setCurrentIndex(shltDetay);
        cbxIslemYeri->CheckItem(EnumCaptions<TStokFisTipi>().value(sftBorcIlac));
        lcbSiralamaTipi->setCurrentIndex(shrstIslemIzahi);
        OnAyarliRaporAl();
    }
}

TStokHareketListesiFiltresi TFStokRapor_HareketListesi::Filtre() const
{
    TStokHareketListesiFiltresi f;
    const int tip = lcbListeTipi->currentIndex();
    const int sira = lcbSiralamaTipi->currentIndex();
    const auto cariId = [](TRaporAralikKutusu *k) {
        const int id = Anahtar(k);
        return id > 0 ? QString::number(id) : QString();
    };
    f.BaslangicCariId = cariId(lcbBasCari);
    f.BitisCariId = cariId(lcbBitCari);
    f.CariSecimGrubu = TCariSecimGrubu(lcbHesapAdi->currentIndex());
    f.BaslangicTarih = edtBasTar->Date();
    f.BitisTarih = edtBitTar->Date();
    f.BaslangicSaat = edtBasSaat->time().toString(QStringLiteral("HH:mm:ss"));
    f.BitisSaat = edtBitSaat->time().toString(QStringLiteral("HH:mm:ss"));
    f.BaslangicUrunAdi = lcbBaslangicUrunAdi->currentText();
    f.BitisUrunAdi = lcbBitisUrunAdi->currentText();
    f.HareketTipi = TStokHareketTipi(lcbIslemTipi->currentIndex());
    f.UrunGrubu = Secililer(cbxUrunGrubu);
    f.Durum = TDurumTipi(lcbDurum->currentIndex());
    f.Firma = Secililer(cbxFirma);
    f.OzelGrup1 = Secililer(OzelGruplar.Grup1);
    f.OzelGrup2 = Secililer(OzelGruplar.Grup2);
    f.OzelGrup3 = Secililer(OzelGruplar.Grup3);
    f.ReceteTipi = Secililer(cbxReceteTipi);
    f.IslemYeri = Secililer(cbxIslemYeri);
    f.IslemYeriIdList = JoinIdsWithOuterCommas(GetSelectedItemValues(cbxIslemYeri));
    // The patient range's prescriptions, start name as the lower bound.
    f.Recete = FStokRaporService->GetReceteListByHastaAdiSoyadi(lcbBasCari->currentText(), lcbBitCari->currentText());
    f.Siralama = TStokHareketRaporSiralamaTipi(tip == shltTekKalem ? 0 : sira);
    f.TekKalemSiralama = TStokRaporHareketTekKalemListeTipi(tip == shltTekKalem ? sira : 0);
    f.SiralamaIndex = sira;
    f.ListeTipi = TStokHareketRaporListeTipi(tip);
    f.maxMevcut = sedMaxMevcut->text();
    f.minMevcut = sedMinMevcut->text();
    f.maxFiyat = edtMaxFiyat->text();
    f.minFiyat = edtMinFiyat->text();
    f.KullaniciId = Anahtar(lcbKullanici);
    f.CariUnvanId = 0;
    f.NegatifMevcutGosterme = chkNegatifMevcut->isChecked();
    f.SeriveStokAdediFarkliOlanGoster = chkSeriFarkli->isChecked();
    f.GirisUyari = chkRenkliUyari->isChecked();
    f.Uts = chkUts->isChecked();
    f.OkcDurumu = Secililer(cbxOkcDurumu);
    return f;
}

void TFStokRapor_HareketListesi::btnShowReportClick()
{
    TFStokRaporEkrani::btnShowReportClick();
    const TStokHareketListesiFiltresi f = Filtre();
    switch (f.ListeTipi) {
    case shltDetay:
        HiddenFieldsList = {"Kullanici", "Iskonto", "IskontoluTutar"};
        VisibleFieldsList = {"IslemIzahi", "Gsm", "SeriMevcut", "Fiyat", "KurumFiyat", "Kullanici", "OkcDurumu"};
        break;
    case shltNormal:
        HiddenFieldsList = {"Kullanici", "Iskonto", "IskontoluTutar", "IslemIzahi", "Gsm", "SeriMevcut", "Fiyat", "KurumFiyat"};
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
    FGosterilenListeTipi = f.ListeTipi;
}
