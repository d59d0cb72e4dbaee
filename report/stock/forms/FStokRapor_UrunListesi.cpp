/*
 * Builds the filter page of the product list report and turns its state into one database query.
 * The constructor creates the controls through the base class helpers and wires the stock-level
 * boxes; showEvent then adds, on the first show, what depends on the pharmacy's settings.
 * btnShowReportClick reads the controls, has TGetStokListesiService build the SQL, sorts the
 * optional columns into visible and hidden ones and hands the rows to Goster. The position in the
 * sort list gives both the sort code of the query and the classification column that stays
 * visible, so its entries must keep their order.
 */
#include "report/stock/forms/FStokRapor_UrunListesi.h"

#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "db/DM.h"
#include "stock/StokService.h"
#include "ui/providers/EntityProviders.h"
#include "ui/Norvik_cxEntityCheckComboBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>

using namespace ApplicationConsts;

// Plain pointers that own nothing: deleting Ui does not delete the widgets. make_unique
// value-initialises the struct, so a pointer is null until the constructor assigns it and must not
// be used before that.
struct TFStokRapor_UrunListesi::Ui {
    TRaporAralikKutusu *lcbBaslangicStok, *lcbBitisStok;
    QComboBox *cbxKdvOrani, *lcbDurum, *lcbSiralamaTipi;
    TNorvik_cxEntityCheckComboBox *cbxUrunGrubu, *cbxFirma, *cbxFarmasotikForm, *cbxFarmasotikSekil, *cbxReceteTipi, *cbxFarmakolojikGrup, *cbxReceteHesapTipi, *cbxKullanimSekli, *cbxButceTalimati;
    QComboBox *lcbRRUyariTipi;
    QLineEdit *sedMinMevcut, *sedMaxMevcut;
    QCheckBox *chkMevcudaGore, *chkMinLimit, *chkMaxLimit, *chkSeriMevcudu, *chkKamuOrani, *chkSeriFarkli, *chkRenkliUyari, *chkUts;
};

TFStokRapor_UrunListesi::TFStokRapor_UrunListesi(QWidget *aOwner) : TFStokRaporEkrani(aOwner),
      ui(std::make_unique<Ui>())
{
    setWindowTitle(QStringLiteral("Stok Raporları"));
    ui->lcbBaslangicStok = Satir(QStringLiteral("Başlangıç Stok"), AralikKutusu(arUrun, {}), QStringLiteral("lcbBaslangicStok"));
    ui->lcbBitisStok = Satir(QStringLiteral("Bitiş Stok"), AralikKutusu(arUrun, {}), QStringLiteral("lcbBitisStok"));
    // Starts with the single entry Hepsi at index 0. showEvent appends the rates behind it, and
    // btnShowReportClick relies on index 0 meaning that no rate was chosen.
    ui->cbxKdvOrani = Satir(QStringLiteral("KDV Oranı"), SabitListe({QStringLiteral("Hepsi")}, {}), QStringLiteral("cbxKdvOrani"));
    ui->lcbDurum = DurumListesi();
    ui->cbxUrunGrubu = UrunGrubuListesi(QStringLiteral("Ürün grubu"));
    ui->cbxFirma = FirmaListesi(QStringLiteral("Firması"));
    using namespace StokRaporKontrolleri;
    // Comes from the base class's service object and feeds the five group providers below, so that
    // service has to exist before this constructor body runs.
    TStokService &stok = *FStokRaporService->StokService();
    // Builds a check list and its labelled row in one step, with aAd as the name for both. The
    // provider comes by value so that it can be moved on into the list.
    const auto grup = [this](const QString &aEtiket, const QString &aAd, TEntityComboBoxProviderPtr aProvider) {
        return Satir(aEtiket, GrupListesi(tsGenel, aAd, std::move(aProvider)), aAd);
    };
    // Forms and shapes side by side under one label.
    auto *formlar = new QWidget(tsGenel);
    auto *formKutulari = new QHBoxLayout(formlar);
    formKutulari->setContentsMargins(0, 0, 0, 0);
    // Both lists take formlar as parent instead of tsGenel, because only the container gets a row
    // of its own.
    ui->cbxFarmasotikForm = GrupListesi(formlar, QStringLiteral("cbxFarmasotikForm"),
                                    std::make_shared<TStokFarmasotikFormProvider>(stok.FarmasotikFormService(), QStringLiteral("Aciklama")));
    ui->cbxFarmasotikSekil = GrupListesi(formlar, QStringLiteral("cbxFarmasotikSekil"),
                                     std::make_shared<TStokFarmasotikSekilProvider>(stok.FarmasotikSekilService(), QStringLiteral("Aciklama")));
    formKutulari->addWidget(ui->cbxFarmasotikForm);
    formKutulari->addWidget(ui->cbxFarmasotikSekil);
    Satir(QStringLiteral("Farmasötik formu / Şekli"), formlar, QStringLiteral("pnlFarmasotik"));
    ui->cbxReceteTipi = Satir(QStringLiteral("Reçete tipi"),
                          EnumCheckListesi(tsGenel, {}, EnumCaptions<TReceteTipi>(), true), QStringLiteral("cbxReceteTipi"));
    ui->cbxFarmakolojikGrup = grup(QStringLiteral("Farmakolojik grubu"), QStringLiteral("cbxFarmakolojikGrup"),
                               std::make_shared<TStokFarmakolojikGrupProvider>(stok.FarmakolojikGrupService(), QStringLiteral("Aciklama")));
    ui->cbxReceteHesapTipi = Satir(QStringLiteral("Reçete hesap tipi"),
                               EnumCheckListesi(tsGenel, {}, EnumCaptions<TReceteHesapTipi>(), false),
                               QStringLiteral("cbxReceteHesapTipi"));
    ui->cbxKullanimSekli = grup(QStringLiteral("Kullanım şekli"), QStringLiteral("cbxKullanimSekli"),
                            std::make_shared<TStokKullanimSekliProvider>(stok.KullanimSekliService(), QStringLiteral("Aciklama")));
    ui->cbxButceTalimati = grup(QStringLiteral("Bütçe talimatı"), QStringLiteral("cbxButceTalimati"),
                            std::make_shared<TStokButceTalimatiProvider>(stok.ButceTalimatiService(), QStringLiteral("Aciklama")));
    OzelGruplar = OzelGrupListeleri();
    QStringList siralama = EnumCaptions<TStokRaporSiralamaTipi>();
    // The first caption is dropped, so list index 0 holds caption 1, and btnShowReportClick adds
    // the 1 back. The third entry, index 2, thus gives 3, the key of KarOrani in its column table.
    siralama.removeFirst();
    ui->lcbSiralamaTipi = Satir(QStringLiteral("Sıralama Tipi"), SabitListe(siralama, {}), QStringLiteral("lcbSiralamaTipi"));
    ui->sedMinMevcut = SayiKutusu(QStringLiteral("Minimum Mevcudu"), QStringLiteral("sedMinMevcut"), QStringLiteral("-9999999"));
    ui->sedMaxMevcut = SayiKutusu(QStringLiteral("Maximum Mevcudu"), QStringLiteral("sedMaxMevcut"), QStringLiteral("999999"));
    ui->chkMevcudaGore = Secim(QStringLiteral("Min / Max Mevcuda Göre"), QStringLiteral("chkMevcudaGore"));
    // Ticked before the toggled handlers below are connected, so this first tick triggers none of
    // them.
    ui->chkMevcudaGore->setChecked(true);
    ui->chkMinLimit = Secim(QStringLiteral("Mevcudu Minimum Limit Kadar veya Üzerinde Olanlar"), QStringLiteral("chkMinLimit"));
    ui->chkMaxLimit = Secim(QStringLiteral("Mevcudu Maximum Limit Kadar veya Üzerinde Olanlar"), QStringLiteral("chkMaxLimit"));
    ui->chkSeriMevcudu = Secim(QStringLiteral("Listede Seri Mevcudu Olsun"), QStringLiteral("chkSeriMevcudu"));
    ui->chkKamuOrani = Secim(QStringLiteral("Kamu Oranı Göster"), QStringLiteral("chkKamuOrani"));
    ui->chkSeriFarkli = Secim(QStringLiteral("Seri ve Stok Adedi Farklı Olanları Göster"), QStringLiteral("chkSeriFarkli"));
    ui->chkRenkliUyari = Secim(QStringLiteral("Renkli Reçete Giriş Uyarısı"), QStringLiteral("chkRenkliUyari"));
    ui->lcbRRUyariTipi = Satir(QString(), SabitListe(EnumCaptions<TRenkliReceteUyariTip>(), {}), QStringLiteral("lcbRRUyariTipi"));
    // Offered only once the device-tracking token is set (when shown).
    ui->chkUts = Secim(QStringLiteral("ÜTS'li İlaç"), QStringLiteral("chkUts"));
    // Stays hidden until showEvent has asked TDM. btnShowReportClick reads the box even while it
    // is hidden.
    ui->chkUts->setVisible(false);
    // The three stock-level boxes exclude one another.
    const auto sinirlar = [this] {
        // The two range edits accept typing only while chkMevcudaGore is ticked. Disabling them
        // keeps their text, and the query still receives it.
        const bool acik = ui->chkMevcudaGore->isChecked();
        ui->sedMinMevcut->setEnabled(acik);
        ui->sedMaxMevcut->setEnabled(acik);
    };
    // Ticking one box unticks the other two, and each box that really changes fires toggled again
    // with on false. That nested call skips the branch and only refreshes the edits, so the
    // handlers cannot chase each other. Unticking the last ticked box is possible and leaves all
    // three off.
    connect(ui->chkMinLimit, &QCheckBox::toggled, this, [this, sinirlar](bool on) {
        if (on) {
            ui->chkMaxLimit->setChecked(false);
            ui->chkMevcudaGore->setChecked(false);
        }
        sinirlar();
    });
    connect(ui->chkMaxLimit, &QCheckBox::toggled, this, [this, sinirlar](bool on) {
        if (on) {
            ui->chkMinLimit->setChecked(false);
            ui->chkMevcudaGore->setChecked(false);
        }
        sinirlar();
    });
    // A tick here also brings the range edits back: if chkMinLimit was on, it is cleared first and
    // sinirlar then enables both edits.
    connect(ui->chkMevcudaGore, &QCheckBox::toggled, this, [this, sinirlar](bool on) {
        if (on) {
            ui->chkMinLimit->setChecked(false);
            ui->chkMaxLimit->setChecked(false);
        }
        sinirlar();
    });
    StokIdAlani = QStringLiteral("Id");
    StokMevcuduGosterilsin = false;
    // Maps field names to captions. The names of the optional columns are spelled again in
    // btnShowReportClick, so a renamed field has to be changed in both places, and in the width
    // table below.
    FDataSourceColumnsList = {{"Barkod", "Barkod"}, {"UrunAdi", "Ürün Adı"}, {"Miktar", "Miktar"}, {"Fiyat", "Fiyat"},
                              {"KamuFiyati", "Kamu Fiyati"}, {"KamuOrani", "Kamu Orani"}, {"KamuTutari", "Kamu Tutari"},
                              {"Tutar", "Tutar"}, {"EldekiSeriSayisi", "Seri Mevcudu"}, {"Firma", "Firma"},
                              {"KarOrani", "Kar Oranı"}, {"UrunGrubu", "Urun Grubu"}, {"FarmasotikSekil", "Farmasötik Şekli"},
                              {"FarmasotikForm", "Farmasötik Form"}, {"FarmakolojikGrup", "Farmakolojik Grubu"},
                              {"KullanimSekli", "Kullanım Şekli"}, {"Yeri", "Yeri"}};
    FDataSourceColumnsWidths = {{"Barkod", 40},          {"UrunAdi", 150},         {"Miktar", 20},
                                {"Fiyat", 20},           {"KamuFiyati", 20},       {"KamuOrani", 20},
                                {"KamuTutari", 20},      {"Tutar", 20},            {"EldekiSeriSayisi", 20},
                                {"Firma", 30},           {"KarOrani", 30},         {"UrunGrubu", 30},
                                {"FarmasotikSekil", 30}, {"FarmasotikForm", 30},   {"FarmakolojikGrup", 30},
                                {"KullanimSekli", 30},   {"Yeri", 30}};
    FDataSourceColumnsBolds = {{"UrunAdi", true}, {"Miktar", true}};
}

// Defined here and not in the header because unique_ptr needs the complete Ui to delete it, and
// the header only declares that struct.
TFStokRapor_UrunListesi::~TFStokRapor_UrunListesi() = default;

// The part behind the FHazir test runs once. Show events return whenever the window is hidden and
// opened again, and a second pass would append the rates twice and take another entry off the sort
// list.
void TFStokRapor_UrunListesi::showEvent(QShowEvent *aEvent)
{
    TFStokRaporEkrani::showEvent(aEvent);
    if (FHazir)
        return;
    FHazir = true;
    ui->chkUts->setVisible(TDM::IsUtsReadyToUse());
    OzelGruplar.EtiketleriYaz();
    // Without a parameters object the rate list keeps only Hepsi and the sort list keeps its last
    // entry.
    if (TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri()) {
        // QString::number writes 8.0 as 8, and that same text goes to the query when the entry is
        // picked.
        for (double kdv : {p->Kdv1, p->Kdv2, p->Kdv3, p->Kdv4, p->Kdv5, p->Kdv6, p->Kdv7})
            ui->cbxKdvOrani->addItem(QString::number(kdv));
        // Shelves are offered only with shelf tracking.
        if (!p->RafTakip)
            ui->lcbSiralamaTipi->removeItem(ui->lcbSiralamaTipi->count() - 1);
    }
}

void TFStokRapor_UrunListesi::btnShowReportClick()
{
    TFStokRaporEkrani::btnShowReportClick();
    // With nothing selected the index is -1 and the code becomes 0, which matches no
    // classification column below.
    const int siralama = ui->lcbSiralamaTipi->currentIndex() + 1;
    // Index 1 gives T and index 2 gives F; anything else, including -1 for no selection, gives D.
    const QString durum = ui->lcbDurum->currentIndex() == 1 ? QStringLiteral("T")
                          : ui->lcbDurum->currentIndex() == 2 ? QStringLiteral("F")
                                                           : QStringLiteral("D");
    const auto idler = [](TNorvik_cxEntityCheckComboBox *aListe) {
        return JoinIdsWithOuterCommas(GetSelectedItemValues(aListe));
    };
    // The filters go by position and many share one type, so two swapped arguments would still
    // compile and filter on the wrong field. Hepsi in the rate list is sent as the text -1.
    const TRaporSorgu sorgu = TGetStokListesiService::GetStokListesiSorgusu(
        ui->chkRenkliUyari->isChecked() ? QStringLiteral("T") : QStringLiteral("F"), ui->chkSeriFarkli->isChecked(),
        ui->chkSeriMevcudu->isChecked(), ui->chkMinLimit->isChecked(), ui->chkMaxLimit->isChecked(), ui->chkMevcudaGore->isChecked(),
        Anahtar(ui->lcbBaslangicStok), Anahtar(ui->lcbBitisStok), TSorguKosullari::Sayi(ui->sedMinMevcut->text()),
        TSorguKosullari::Sayi(ui->sedMaxMevcut->text()), durum,
        ui->cbxKdvOrani->currentIndex() <= 0 ? QStringLiteral("-1") : ui->cbxKdvOrani->currentText(),
        idler(ui->cbxFirma), idler(ui->cbxReceteTipi), idler(ui->cbxReceteHesapTipi), idler(ui->cbxUrunGrubu), idler(ui->cbxFarmasotikForm),
        idler(ui->cbxFarmasotikSekil), idler(ui->cbxFarmakolojikGrup), idler(ui->cbxKullanimSekli), idler(ui->cbxButceTalimati),
        idler(OzelGruplar.Grup1), idler(OzelGruplar.Grup2), idler(OzelGruplar.Grup3), QString::number(siralama),
        QString::number(ui->lcbRRUyariTipi->currentIndex()), ui->chkUts->isChecked());
    // Both lists start afresh on each run because the lines below append to them. Leftovers from
    // an earlier run could name the same column as visible and hidden at once.
    HiddenFieldsList = {QStringLiteral("Id"), QStringLiteral("Self")};
    VisibleFieldsList.clear();
    (ui->chkSeriMevcudu->isChecked() ? VisibleFieldsList : HiddenFieldsList) << QStringLiteral("EldekiSeriSayisi");
    (ui->chkKamuOrani->isChecked() ? VisibleFieldsList : HiddenFieldsList) << QStringLiteral("KamuOrani") << QStringLiteral("KamuFiyati");
    // The sort type's classification column stays, the other seven go.
    static const QHash<int, QString> alanlar = {{3, "KarOrani"}, {4, "Firma"}, {5, "UrunGrubu"}, {6, "FarmasotikSekil"},
                                                {7, "FarmasotikForm"}, {8, "FarmakolojikGrup"}, {9, "KullanimSekli"},
                                                {12, "Yeri"}};
    // Sort code 4, for example, puts Firma in the visible list and the other names in the hidden
    // one. A code without an entry, such as 1 or 10, hides all eight.
    for (auto it = alanlar.cbegin(); it != alanlar.cend(); ++it)
        (it.key() == siralama ? VisibleFieldsList : HiddenFieldsList) << it.value();
    // The field lists are filled before this call so that they are ready when the rows are shown.
    Goster(SorguCalistir(sorgu.Sql, sorgu.Params));
}
