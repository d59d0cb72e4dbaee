/*
 * Lists the prescription-controlled drugs with their movements, optionally together with rows from
 * the earlier program's data. The constructor builds the filters, follows the focused row to show
 * its stock and puts the list's own print routine behind the print button. btnShowReportClick
 * translates the filters through Kodlar and loads the grid; ListeYazdir runs it first when no list
 * is loaded, then opens the preview. Rows from both data sets share the field StokId, and the
 * hidden field OldData tells which set the number belongs to.
 */
#include "report/stock/forms/FTakibiZorunluIlaclarListesi.h"

#include "data/Stok.h"
#include "report/data/ListeServisleri.h"
#include "report/forms/FRaporOnizleme.h"
#include "report/RaporSorgusu.h"
#include "report/stock/forms/StokRaporKontrolleri.h"
#include "stock/StokService.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxEntityCheckComboBox.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxPopupMenu.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLocale>

using namespace ApplicationConsts;

struct TFTakibiZorunluIlaclarListesi::Ui {
    TNorvik_cxDateEdit *dtBasTar = nullptr;
    TNorvik_cxDateEdit *dtBitTar = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxIslemYeri = nullptr;
    QComboBox *lcbReceteTipi = nullptr;
    QCheckBox *chkGirisUyari = nullptr;
    QComboBox *lcbRRUyariTip = nullptr;
    QCheckBox *chkHareketOlmayanlariGetir = nullptr;
    QCheckBox *chkEskiDatadan = nullptr;
};

TFTakibiZorunluIlaclarListesi::TFTakibiZorunluIlaclarListesi(QWidget *aOwner) : TFStokRaporEkrani(aOwner),
      ui(std::make_unique<Ui>())
{
    setWindowTitle(QStringLiteral("Takibi Zorunlu İlaçlar Listesi"));
    ui->dtBasTar = TarihKutusu(QStringLiteral("Başlangıç Tarih"), QStringLiteral("dtBasTar"));
    ui->dtBitTar = TarihKutusu(QStringLiteral("Bitiş Tarih"), QStringLiteral("dtBitTar"));
    VarsayilanTarihAraligi(ui->dtBasTar, ui->dtBitTar);
    TarihAraligiBagla(ui->dtBasTar, ui->dtBitTar);
    // Created and placed in two steps; Kodlar later turns the ticked document types into codes for
    // both data sets.
    ui->cbxIslemYeri = StokRaporKontrolleri::EnumCheckListesi(tsGenel, QStringLiteral("cbxIslemYeri"),
                                                          EnumCaptions<TStokFisTipi>(), true);
    SatirEkle(QStringLiteral("Işlem Yeri"), ui->cbxIslemYeri);
    ui->lcbReceteTipi = Satir(QStringLiteral("Reçete Tipi"),
                          SabitListe(EnumCaptions<TTzilReceteTipi>(), QStringLiteral("lcbReceteTipi")),
                          QStringLiteral("lcbReceteTipi"));
    ui->chkGirisUyari = Secim(QStringLiteral("Renkli Reçete Giriş Uyarısı"), QStringLiteral("chkGirisUyari"));
    ui->lcbRRUyariTip = Satir(QStringLiteral("Uyarı Tipi"),
                          SabitListe(EnumCaptions<TRenkliReceteUyariTip>(), QStringLiteral("lcbRRUyariTip")),
                          QStringLiteral("lcbRRUyariTip"));
    ui->chkHareketOlmayanlariGetir = Secim(QStringLiteral("Hareketi Olmayanları Getir"), QStringLiteral("chkHareketOlmayanlariGetir"));
    ui->chkEskiDatadan = Secim(QStringLiteral("Eski Datadan Veri Getir"), QStringLiteral("chkEskiDatadan"));
    FDataSourceColumnsList = {{QStringLiteral("Giren"), QStringLiteral("Giren")},
                              {QStringLiteral("Cikan"), QStringLiteral("Cikan")},
                              {QStringLiteral("GirenlerToplami"), QStringLiteral("Girenler Top.")},
                              {QStringLiteral("CikanlarToplami"), QStringLiteral("Çıkanlar Top.")},
                              {QStringLiteral("Mevcut"), QStringLiteral("Mevcut")},
                              {QStringLiteral("UrunAdi"), QStringLiteral("Ürün Adı")},
                              {QStringLiteral("Fiyat"), QStringLiteral("Fiyat")},
                              {QStringLiteral("SonAlisFiyati"), QStringLiteral("Son Alış Fiyatı")}};
    for (const char *b : {"Giren", "Cikan", "UrunAdi"})
        FDataSourceColumnsBolds.insert(QLatin1String(b), true);
    EskiVeriyiRenklendir();
    // A row of the earlier program's data finds its product by that program's id.
    StokMevcuduGosterilsin = false;
    // A row index outside the model, such as -1 for no row, or a row without a product number is
    // skipped, so the lookup below gets a real number.
    connect(MasterGrid, &kalmora::ui::TNorvik_cxGrid::FocusedRowChanged, this, [this](int aRow) {
        if (aRow < 0 || aRow >= dsMain->rowCount() || dsMain->FieldValue(aRow, QStringLiteral("StokId")).isNull())
            return;
        TStokService &s = *FStokRaporService->StokService();
        const int id = dsMain->FieldValue(aRow, QStringLiteral("StokId")).toInt();
        // OldData decides which lookup understands the number: 120 in an old row is sought by
        // GetStokByFBID, in a current row by GetStokById. The balance is then asked with the found
        // product's own Id, because the old number would point to a different product or none.
        TStok *stok = dsMain->FieldValue(aRow, QStringLiteral("OldData")).toBool() ? s.GetStokByFBID(id) : s.GetStokById(id);
        if (stok)
            lblStokMevcudu->setText(QStringLiteral("Stok Mevcudu : ") + QLocale(QLocale::Turkish).toString(s.GetBakiye(stok->Id())));
    });
    if (QAction *yazdir = findChild<QAction *>(QStringLiteral("btnYazdir"))) {
        // Drops whatever was connected to the print action, or one click would run that as well as
        // ListeYazdir. It has to stay ahead of the connect below, which it would otherwise undo.
        QObject::disconnect(yazdir, &QAction::triggered, nullptr, nullptr);
        connect(yazdir, &QAction::triggered, this, [this] { Calistir([this] { ListeYazdir(); }); });
    }
}

// Placed here because the header knows Ui by declaration only, and unique_ptr cannot delete an
// incomplete type.
TFTakibiZorunluIlaclarListesi::~TFTakibiZorunluIlaclarListesi() = default;

// Gives the same choices twice, coded for the current and for the earlier data. The prescription
// codes are one apart: list index 3 becomes 4 for the current data and 3 for the earlier. Index 0,
// no selection or an index above 5 leaves both texts empty.
TFTakibiZorunluIlaclarListesi::TKodlar TFTakibiZorunluIlaclarListesi::Kodlar() const
{
    const int k = ui->lcbReceteTipi->currentIndex();
    const QString rt = k >= 1 && k <= 5 ? QString::number(k + 1) : QString();
    const QString fbRt = k >= 1 && k <= 5 ? QString::number(k) : QString();
    const QList<int> tipler = Secililer(ui->cbxIslemYeri);
    QVariantList ids;
    // The joining helper takes variants, so the integers are wrapped one by one; the earlier
    // program's codes are built from the same integers.
    for (int t : tipler)
        ids << t;
    return {rt, fbRt, JoinIdsWithOuterCommas(ids), JoinOldFisTipiCodes(tipler)};
}

void TFTakibiZorunluIlaclarListesi::btnShowReportClick()
{
    TFStokRaporEkrani::btnShowReportClick();
    // OldData and StokId are hidden from the user but have to stay in the rows, since the
    // focused-row handler reads them.
    HiddenFieldsList = {QStringLiteral("Self"), QStringLiteral("OldData"), QStringLiteral("Id"), QStringLiteral("StokId"),
                        QStringLiteral("Barkod")};
    const TKodlar k = Kodlar();
    // The current and the earlier codes travel side by side in one call. qMax turns the -1 of an
    // empty warning list into 0, so the text is never negative.
    SetDataSourceList(TGetTakibiZorunluIlacListesiService(FStokRaporService->GetConnection())
                          .GetTakibiZorunluIlacListesi(ui->dtBasTar->Date(), ui->dtBitTar->Date(), k.ReceteTipi, k.FbReceteTipi,
                                                       k.FisTipi, k.FbFisTipi,
                                                       ui->chkGirisUyari->isChecked() ? QStringLiteral("T") : QStringLiteral("F"),
                                                       QString::number(qMax(0, ui->lcbRRUyariTip->currentIndex())),
                                                       ui->chkHareketOlmayanlariGetir->isChecked(), ui->chkEskiDatadan->isChecked()));
    LoadDataSourceListToGrid(true, &HiddenFieldsList);
}

// Prints the loaded list and queries only when there is none.
void TFTakibiZorunluIlaclarListesi::ListeYazdir()
{
    if (!DataSourceList())
        btnShowReportClick();
    // The parameter sets go first and the list last, taken through the grid's filter and sort so
    // that the print follows what the user sees.
    QList<TRaporVeriSeti> sets = ParametreVeriSetleri();
    sets << ApplyGridFilterAndSort();
    // Remembered before the preview opens, because the design list is reloaded afterwards and the
    // selection is then restored by this text.
    const QString tasarim = SeciliTasarim();
    TFRaporOnizleme::Execute(nullptr, BolumAdi(), tasarim, sets,
                             {QStringLiteral("Eczane Parametreleri"), QStringLiteral("Program Parametreleri"),
                              RaporSorgusu::KRaporHareketleri},
                             {QStringLiteral("AskForTasarimAdi"), true, QStringLiteral("RaporBaslangicTarih"),
                              QDateTime(ui->dtBasTar->Date(), QTime(0, 0)), QStringLiteral("RaporBitisTarih"),
                              QDateTime(ui->dtBitTar->Date(), QTime(0, 0))});
    RaporTasarimlariniYukle();
    // findText gives -1 when the design is no longer in the list; the reloaded list then keeps its
    // own selection.
    if (const int i = cbxRaporTasarim->findText(tasarim); i >= 0)
        cbxRaporTasarim->setCurrentIndex(i);
}
