/*
 * Collects the filter values of the window, turns them into one query and shows the resulting
 * serial movements in the grid inherited from the base screen. The constructor builds the filter
 * controls and the column tables. btnShowReportClick then runs the query, converts each row to a
 * record in FListe and has VeriSeti turn those records back into a data set for the grid. The
 * names in the column tables must match the field names VeriSeti produces. The delete action for
 * designs is rewired here so that it passes through a name check before the base deletes anything.
 */
#include "report/stock/forms/FStokRapor_SeriHareketListesi.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "report/RaporSorgusu.h"
#include "report/data/StokRaporSeriSorgulari.h"
#include "report/stock/forms/StokRaporKontrolleri.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxEntityCheckComboBox.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using namespace ApplicationConsts;

namespace {

// The account box of the chosen account type, read again each time it opens.
class TCariUnvanKutusu : public QComboBox {
public:
    // Keeps a reference to the service and a pointer to the type box without owning either; both
    // are used only when the popup opens.
    TCariUnvanKutusu(TStokRaporService &aServis, QComboBox *aTip) : FServis(aServis), FTip(aTip) {}
    void showPopup() override
    {
        // The id has to be taken before clear(), which drops the items and the current selection
        // with them.
        const QVariant secili = currentData();
        clear();
        // The blank first row carries -1, the same value btnShowReportClick uses when no account
        // is chosen.
        addItem(QString(), -1);
        // A type box without a selection has index -1, which is raised to 0 so that the first
        // account type is read. In each returned row, value 0 is the id kept as item data and
        // value 1 is the text shown.
        const TRaporVeriSeti v = FServis.Calistir(TStokRaporService::GetCariListAsCursor(qMax(0, FTip->currentIndex())));
        for (const QVariantList &r : v.Satirlar)
            addItem(r.value(1).toString(), r.value(0));
        // Selects the earlier account again by its id. If the new list lacks it, findData gives -1
        // and qMax turns that into 0, the blank row. This happens before the base opens the popup,
        // so the list opens on the right item.
        setCurrentIndex(qMax(0, findData(secili)));
        QComboBox::showPopup();
    }

private:
    TStokRaporService &FServis;
    QComboBox *FTip;
};

} // namespace

// Plain pointers to the filter widgets. Destroying this struct frees none of them, and they are
// null until the constructor has filled them in.
struct TFStokRapor_SeriHareketListesi::Ui {
    TNorvik_cxDateEdit *dtBasTar = nullptr;
    TNorvik_cxDateEdit *dtBitTar = nullptr;
    TRaporAralikKutusu *lcbBaslangicUrunAdi = nullptr;
    TRaporAralikKutusu *lcbBitisUrunAdi = nullptr;
    QComboBox *lcbHareketTipi = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxIslemYeri = nullptr;
    TRaporAralikKutusu *lcbKullanici = nullptr;
    QComboBox *lcbCariHesapTip = nullptr;
    QComboBox *lcbCariUnvan = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxReceteTipi = nullptr;
    QComboBox *lcbDurum = nullptr;
    QLineEdit *edtBarkod = nullptr;
    TNorvik_cxDateEdit *dtMiadTarihi = nullptr;
    QCheckBox *chkMiadAktif = nullptr;
    QLineEdit *edtSeriNo = nullptr;
    QLineEdit *edtPartiNo = nullptr;
    QComboBox *lcbListeTipi = nullptr;
};

TFStokRapor_SeriHareketListesi::TFStokRapor_SeriHareketListesi(QWidget *aOwner) : TFStokRaporEkrani(aOwner),
      ui(std::make_unique<Ui>())
{
    setWindowTitle(QStringLiteral("Seri Hareketleri"));
    // Read once, so that both ends of the period and the expiry date come from the same day even
    // if midnight passes during construction.
    const QDate bugun = QDate::currentDate();
    ui->dtBasTar = TarihKutusu(QStringLiteral("Başlangıç Tarih"), QStringLiteral("dtBasTar"));
    ui->dtBitTar = TarihKutusu(QStringLiteral("Bitiş Tarih"), QStringLiteral("dtBitTar"));
    ui->dtBasTar->SetDate(QDate(bugun.year(), bugun.month(), 1));
    // daysInMonth gives the last day of the current month, so on 10 February 2024 the period runs
    // from 1 to 29 February.
    ui->dtBitTar->SetDate(QDate(bugun.year(), bugun.month(), bugun.daysInMonth()));
    TarihAraligiBagla(ui->dtBasTar, ui->dtBitTar);
    ui->lcbBaslangicUrunAdi = Satir(QStringLiteral("Baş. Ürün Adı"), AralikKutusu(arUrun, {}), QStringLiteral("lcbBaslangicUrunAdi"));
    ui->lcbBitisUrunAdi = Satir(QStringLiteral("Bit. Ürün Adı"), AralikKutusu(arUrun, {}), QStringLiteral("lcbBitisUrunAdi"));
    // The row index of this list is later passed to the query as the movement type, so the
    // captions must stay in the order of the enum values.
    ui->lcbHareketTipi = Satir(QStringLiteral("İşlem Tipi"),
                           SabitListe(EnumCaptions<TStokHareketTipi>(), QStringLiteral("lcbHareketTipi")),
                           QStringLiteral("lcbHareketTipi"));
    ui->cbxIslemYeri = StokRaporKontrolleri::EnumCheckListesi(tsGenel, QStringLiteral("cbxIslemYeri"),
                                                          EnumCaptions<TStokFisTipi>(), true);
    SatirEkle(QStringLiteral("İşlem Yeri"), ui->cbxIslemYeri);
    ui->lcbKullanici = Satir(QStringLiteral("Kullanici"), AralikKutusu(arKullanici, {}), QStringLiteral("lcbKullanici"));
    ui->lcbCariHesapTip = Satir(QStringLiteral("Cari Hesap Tipi"),
                            SabitListe(EnumCaptions<TCariHesapTipi>(), QStringLiteral("lcbCariHesapTip")),
                            QStringLiteral("lcbCariHesapTip"));
    // The account type box must exist by now, because the account box keeps its pointer. No
    // accounts are loaded here; the list stays empty until it is first opened.
    ui->lcbCariUnvan = Satir(QStringLiteral("Cari Ünvanı"), new TCariUnvanKutusu(*FStokRaporService, ui->lcbCariHesapTip),
                         QStringLiteral("lcbCariUnvan"));
    ui->cbxReceteTipi = StokRaporKontrolleri::EnumCheckListesi(tsGenel, QStringLiteral("cbxReceteTipi"),
                                                           EnumCaptions<TReceteTipi>(), true);
    SatirEkle(QStringLiteral("Reçete Tipi"), ui->cbxReceteTipi);
    ui->lcbDurum = DurumListesi();
    ui->edtBarkod = Satir(QStringLiteral("Barkod"), new QLineEdit, QStringLiteral("edtBarkod"));
    ui->dtMiadTarihi = TarihKutusu(QStringLiteral("Miad Tarihi"), QStringLiteral("dtMiadTarihi"));
    ui->dtMiadTarihi->SetDate(bugun);
    // The expiry date starts disabled and then follows the check box. Its value is passed to the
    // query even while disabled, together with the state of the check box.
    ui->dtMiadTarihi->setEnabled(false);
    ui->chkMiadAktif = Secim(QStringLiteral("Aktif"), QStringLiteral("chkMiadAktif"));
    connect(ui->chkMiadAktif, &QCheckBox::toggled, ui->dtMiadTarihi, &QWidget::setEnabled);
    ui->edtSeriNo = Satir(QStringLiteral("Seri No"), new QLineEdit, QStringLiteral("edtSeriNo"));
    ui->edtPartiNo = Satir(QStringLiteral("Parti No"), new QLineEdit, QStringLiteral("edtPartiNo"));
    ui->lcbListeTipi = Satir(QStringLiteral("Liste Tipi"),
                         SabitListe(EnumCaptions<TRaporListeTipi>(), QStringLiteral("lcbListeTipi")),
                         QStringLiteral("lcbListeTipi"));
    // The value doubles as the row index here, and btnShowReportClick compares the index with the
    // same constant.
    ui->lcbListeTipi->setCurrentIndex(rltNormal);

    // Pairs a field name with its heading. StokId and HiddenBarkod are also in the data set but
    // have no entry here.
    FDataSourceColumnsList = {{QStringLiteral("IslemTarihi"), QStringLiteral("İşlem Tarihi")},
                              {QStringLiteral("IslemYeri"), QStringLiteral("İşlem Yeri")},
                              {QStringLiteral("UrunAdi"), QStringLiteral("Ürün Adı")},
                              {QStringLiteral("SeriNo"), QStringLiteral("Seri No")},
                              {QStringLiteral("PartiNo"), QStringLiteral("Parti No")},
                              {QStringLiteral("MiadTarihi"), QStringLiteral("Miad Tarihi")},
                              {QStringLiteral("Karekod"), QStringLiteral("Karekod")},
                              {QStringLiteral("ITSOnay"), QStringLiteral("ITS Onay")},
                              {QStringLiteral("Islem"), QStringLiteral("İşlem")},
                              {QStringLiteral("IslemIzahi"), QStringLiteral("İşlem İzahı")},
                              {QStringLiteral("Kdv"), QStringLiteral("Kdv")},
                              {QStringLiteral("SonAlisFiyat"), QStringLiteral("Son Alis Fiyat")},
                              {QStringLiteral("Adet"), QStringLiteral("Adet")},
                              {QStringLiteral("Fiyat"), QStringLiteral("Fiyat")},
                              {QStringLiteral("Tutar"), QStringLiteral("Tutar")}};
    FDataSourceColumnsWidths = {{QStringLiteral("IslemTarihi"), 40}, {QStringLiteral("Islem"), 20},
                                {QStringLiteral("IslemYeri"), 30},   {QStringLiteral("UrunAdi"), 80},
                                {QStringLiteral("SeriNo"), 40},      {QStringLiteral("Karekod"), 50},
                                {QStringLiteral("MiadTarihi"), 40},  {QStringLiteral("PartiNo"), 20},
                                {QStringLiteral("ITSOnay"), 20},     {QStringLiteral("SonAlisFiyat"), 20},
                                {QStringLiteral("IslemIzahi"), 40},  {QStringLiteral("Kdv"), 20},
                                {QStringLiteral("Fiyat"), 20},       {QStringLiteral("Adet"), 20},
                                {QStringLiteral("Tutar"), 20}};
    for (const char *b : {"Islem", "IslemYeri", "UrunAdi", "Fiyat", "Tutar"})
        FDataSourceColumnsBolds.insert(QLatin1String(b), true);
    StokIdEnAz = 1;
    // Names a field that VeriSeti supplies as the last value of each row.
    BarkodAlani = QStringLiteral("HiddenBarkod");
    if (QAction *sil = findChild<QAction *>(QStringLiteral("btnTasarimSil"))) {
        // Drops every connection from this action to the window before the guarded one is made.
        // Otherwise a handler the base had connected would still run, and a protected design could
        // be deleted despite the check. If no action of that name is found, nothing is rewired.
        sil->disconnect(this);
        connect(sil, &QAction::triggered, this, [this] { TasarimSilKorumali(); });
    }
}

// Defined here because unique_ptr needs the complete Ui type to delete it, and the header only
// declares it.
TFStokRapor_SeriHareketListesi::~TFStokRapor_SeriHareketListesi() = default;

TRaporVeriSeti TFStokRapor_SeriHareketListesi::VeriSeti(const QList<TSeriHareketleriListesiDto> &aListe)
{
    TRaporVeriSeti v;
    v.Adi = RaporSorgusu::KRaporHareketleri;
    using M = QMetaType;
    // Names and types are matched to the row values by position alone: the 17 entries here and the
    // 17 values appended below must keep the same order. A field added to one list must be added
    // at the same place in the other. With an empty input the result still has all its fields, but
    // no rows.
    const QList<std::pair<const char *, M::Type>> alanlar = {
        {"IslemTarihi", M::QDateTime}, {"IslemYeri", M::QString}, {"UrunAdi", M::QString}, {"SeriNo", M::QString},
        {"PartiNo", M::QString},       {"MiadTarihi", M::QDate},  {"Karekod", M::QString}, {"ITSOnay", M::QString},
        {"Islem", M::QString},         {"IslemIzahi", M::QString}, {"Kdv", M::Double},     {"SonAlisFiyat", M::Double},
        {"Adet", M::Double},           {"Fiyat", M::Double},      {"Tutar", M::Double},    {"StokId", M::Int},
        {"HiddenBarkod", M::QString}};
    for (const auto &[ad, tip] : alanlar)
        v.Alanlar << TRaporVeriAlani{QLatin1String(ad), tip, 0};
    for (const TSeriHareketleriListesiDto &d : aListe)
        v.Satirlar << QVariantList{d.IslemTarihi, d.IslemYeri, d.UrunAdi,     d.SeriNo, d.PartiNo, d.MiadTarihi,
                                   d.Karekod,     d.ITSOnay,   d.Islem,       d.IslemIzahi, d.Kdv, d.SonAlisFiyat,
                                   d.Adet,        d.Fiyat,     d.Tutar,       d.StokId, d.HiddenBarkod};
    return v;
}

void TFStokRapor_SeriHareketListesi::btnShowReportClick()
{
    TFStokRaporEkrani::btnShowReportClick();
    // An account box that was never opened has no items, so its data is invalid. Without the check
    // toInt() would give 0, which differs from the -1 that stands for no account.
    const int cari = ui->lcbCariUnvan->currentData().isValid() ? ui->lcbCariUnvan->currentData().toInt() : -1;
    // Lists without a selection report -1 and are raised to 0, their first entry. The three typed
    // texts are trimmed, so stray spaces around a scanned code do not reach the query.
    const TRaporSorgu s = StokRaporSeriSorgulari::SeriHareketListesi(
        ui->lcbBaslangicUrunAdi->currentText(), ui->lcbBitisUrunAdi->currentText(), ui->dtBasTar->Date(), ui->dtBitTar->Date(),
        qMax(0, ui->lcbDurum->currentIndex()), Secililer(ui->cbxIslemYeri), qMax(0, ui->lcbHareketTipi->currentIndex()),
        Secililer(ui->cbxReceteTipi), Anahtar(ui->lcbKullanici), cari, ui->edtBarkod->text().trimmed(), ui->edtSeriNo->text().trimmed(),
        ui->edtPartiNo->text().trimmed(), ui->chkMiadAktif->isChecked(), ui->dtMiadTarihi->Date());
    const TRaporVeriSeti satirlar = SorguCalistir(s.Sql, s.Params);
    // Emptied only after the query has returned, so if SorguCalistir throws, Liste() still gives
    // the records of the previous run.
    FListe.clear();
    for (const QVariantList &r : satirlar.Satirlar)
        FListe << StokRaporSeriSorgulari::SeriHareketi(satirlar, r);
    // Both lists outlive a single run, so they are emptied before the three fields are added to
    // one of them. The normal list type hides the explanation, VAT and price columns; any other
    // type puts them in the visible list instead. A leftover entry could leave a field in both
    // lists.
    HiddenFieldsList.clear();
    VisibleFieldsList.clear();
    (ui->lcbListeTipi->currentIndex() == rltNormal ? HiddenFieldsList : VisibleFieldsList)
        << QStringLiteral("IslemIzahi") << QStringLiteral("Kdv") << QStringLiteral("Fiyat");
    SetDataSourceList(VeriSeti(FListe));
    LoadDataSourceListToGrid(true, &HiddenFieldsList, &VisibleFieldsList);
}

void TFStokRapor_SeriHareketListesi::TasarimSilKorumali()
{
    // The comparison is exact, including letter case and the dotted or dotless capital I, which is
    // why one design name appears in two spellings. A match shows the warning and returns before
    // TasarimSil is reached.
    const QString ad = SeciliTasarim();
    if (ad == QStringLiteral("İmha Bildirim Çizelgesi(Varsayılan)") || ad == QStringLiteral("Küpürlü İmha Bildirimi(Varsayılan)")
        || ad == QStringLiteral("Küpürlü Imha Bildirimi(Varsayılan)")) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Varsayılan Tasarımı Silemezsiniz!"));
        return;
    }
    TasarimSil();
}
