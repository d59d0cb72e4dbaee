/*
 * Builds a report window that lists cards by period, card range, account type, status and balance
 * type, and can set the listed cards passive. The constructor lays out the filters and column
 * tables; btnShowReportClick turns the filters into a query and hands its rows to Goster.
 * btnPasifYapClick later reads the shown rows back from dsMain, so it depends on the result
 * carrying HiddenCariId and HesapUnvani. It does not run the report again afterwards.
 */
#include "report/account/forms/FCariRapor_HareketGormeyenlerListesi.h"

#include "common/ApplicationConsts.h"
#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/ToolsDialogs.h"
#include "invoice/CariBaseService.h"
#include "report/data/CariRaporService.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxPopupMenu.h"

#include <QAction>
#include <QComboBox>

using namespace ApplicationConsts;

// Plain pointers that Ui does not delete. The constructor sets each of them, so the click handlers
// use them without a null check.
struct TFCariRapor_HareketGormeyenlerListesi::Ui {
    TRaporAralikKutusu *sbeBaslangicCari = nullptr;
    TRaporAralikKutusu *sbeBitisCari = nullptr;
    QComboBox *cbxHesapTipi = nullptr;
    QComboBox *lcbDurum = nullptr;
    QComboBox *lcbBakiyeTipi = nullptr;
    TNorvik_cxDateEdit *dtBaslangicTarihi = nullptr;
    TNorvik_cxDateEdit *dtBitisTarihi = nullptr;
    QAction *btnPasifYap = nullptr;
};

TFCariRapor_HareketGormeyenlerListesi::TFCariRapor_HareketGormeyenlerListesi(QWidget *aOwner) : TFRaporEkrani(aOwner),
      ui(std::make_unique<Ui>())
{
    setWindowTitle(QStringLiteral("Hareket Görmeyen Cariler Listesi"));
    ui->sbeBaslangicCari = KartAraligi(QStringLiteral("sbeBaslangicCari"));
    SatirEkle(QStringLiteral("Baş. Cari"), ui->sbeBaslangicCari);
    ui->sbeBitisCari = KartAraligi(QStringLiteral("sbeBitisCari"));
    SatirEkle(QStringLiteral("Bit. Cari"), ui->sbeBitisCari);
    ui->cbxHesapTipi = Liste(QStringLiteral("Hesap Adı"), EnumCaptions<TCariSecimGrubu>(), QStringLiteral("cbxHesapTipi"));
    ui->lcbDurum = DurumListesi();
    ui->lcbBakiyeTipi = Liste(QStringLiteral("Bakiye Tipi"), EnumCaptions<TCariRaporBakiyeTipi>(), QStringLiteral("lcbBakiyeTipi"));
    ui->dtBaslangicTarihi = TarihKutusu(QStringLiteral("Başlangıç Tarih"), QStringLiteral("dtBaslangicTarihi"));
    ui->dtBitisTarihi = TarihKutusu(QStringLiteral("Bitiş Tarih"), QStringLiteral("dtBitisTarihi"));
    TarihAraligiBagla(ui->dtBaslangicTarihi, ui->dtBitisTarihi);
    VarsayilanDonem(ui->dtBaslangicTarihi, ui->dtBitisTarihi, vdBirAyOnce);

    // Keys are field names of the query result, values the captions. The width and bold tables
    // below use the same keys, so a renamed field has to change in all three.
    FDataSourceColumnsList = {{QStringLiteral("HesapUnvani"), QStringLiteral("Hesap Ünvanı")},
                              {QStringLiteral("HesapTipi"), QStringLiteral("Hesap Tipi")},
                              {QStringLiteral("Telefon"), QStringLiteral("Telefon")},
                              {QStringLiteral("Alacak"), QStringLiteral("Alacak")},
                              {QStringLiteral("Borc"), QStringLiteral("Borç")},
                              {QStringLiteral("Bakiye"), QStringLiteral("Bakiye")},
                              {QStringLiteral("BakiyeTipi"), QStringLiteral("Bakiye Tipi")}};
    FDataSourceColumnsWidths = {{QStringLiteral("HesapUnvani"), 80}, {QStringLiteral("HesapTipi"), 30},
                                {QStringLiteral("Telefon"), 40},     {QStringLiteral("Alacak"), 20},
                                {QStringLiteral("Borc"), 20},        {QStringLiteral("Bakiye"), 20},
                                {QStringLiteral("BakiyeTipi"), 30}};
    for (const char *b : {"HesapUnvani", "Alacak", "Borc", "Bakiye", "BakiyeTipi"})
        FDataSourceColumnsBolds.insert(QLatin1String(b), true);
    // Not meant for the user's eyes, but needed in the result: btnPasifYapClick finds the card of
    // a row by HiddenCariId.
    HiddenFieldsList = {QStringLiteral("HiddenCariId"), QStringLiteral("HiddenCariGrubuId")};

    CariMenusu();
    ui->btnPasifYap = new QAction(QStringLiteral("Listedekilerin Tümünü Pasif Yap"), this);
    ui->btnPasifYap->setObjectName(QStringLiteral("btnPasifYap"));
    ui->btnPasifYap->setProperty("kalmoraEkranEylemi", true);
    popCari->addSeparator();
    popCari->addAction(ui->btnPasifYap);
    // An exception must not leave a slot into Qt's event loop, so a failed update ends here as a
    // message. By then the stack of btnPasifYapClick is unwound and the grid is enabled again.
    connect(ui->btnPasifYap, &QAction::triggered, this, [this] {
        try {
            btnPasifYapClick();
        } catch (const Exception &e) {
            Tools::MessageDialog(QStringLiteral("Hata"), e.Message());
        }
    });
}

TFCariRapor_HareketGormeyenlerListesi::~TFCariRapor_HareketGormeyenlerListesi() = default;

void TFCariRapor_HareketGormeyenlerListesi::btnShowReportClick()
{
    TFRaporEkrani::btnShowReportClick();
    const int grup = ui->cbxHesapTipi->currentIndex();
    // An account type index outside 0 to 7 becomes 0: 3 stays 3, while 8 or -1 (nothing selected)
    // gives 0. The other two lists only have -1 raised to 0.
    const TRaporSorgu s = TCariRaporService::GetHareketGormeyenlerListesiSorgusu(
        ui->dtBaslangicTarihi->Date(), ui->dtBitisTarihi->Date(), KartId(ui->sbeBaslangicCari), KartId(ui->sbeBitisCari),
        grup >= 0 && grup <= 7 ? grup : 0, qMax(0, ui->lcbDurum->currentIndex()), qMax(0, ui->lcbBakiyeTipi->currentIndex()));
    Goster(SorguCalistir(s.Sql, s.Params));
}

void TFCariRapor_HareketGormeyenlerListesi::btnPasifYapClick()
{
    // Parallel lists: entry i of both belongs to the same card, so they must grow together. A row
    // whose id is null or not above 0 is left out of both and of the number in the question.
    QList<int> idler;
    QStringList unvanlar;
    if (dsMain->Active())
        for (int r : GosterilenSatirlar()) {
            const QVariant id = dsMain->FieldValue(r, QStringLiteral("HiddenCariId"));
            if (!id.isNull() && id.toInt() > 0) {
                idler << id.toInt();
                unvanlar << dsMain->FieldValue(r, QStringLiteral("HesapUnvani")).toString();
            }
        }
    if (!Tools::ConfirmationDialog(
            QStringLiteral("Onay"),
            QStringLiteral("Listedeki %1 carinin tamamı pasif yapılacaktır. ONAYLIYOR MUSUNUZ ?").arg(idler.size())))
        return;
    // With no active dataset or no usable id the question has named 0 cards; a yes then ends here,
    // before the grid is disabled.
    if (idler.isEmpty())
        return;
    // Disabling is paired with the destructor of ac, which enables the grid again on a normal end
    // and when an update throws. The progress object is declared later and so is destroyed first.
    MasterGrid->DisableDataset(true);
    struct TAc {
        kalmora::ui::TNorvik_cxGrid *Grid;
        ~TAc() { Grid->EnableDataset(); }
    } ac{MasterGrid};
    std::unique_ptr<IProgress> progress = Tools::Interaction().BeginProgress(
        QStringLiteral("Pasif Yap"), QStringLiteral("Cariler pasif yapılıyor.. Lütfen bekleyiniz ..."), int(idler.size()),
        false);
    // Each card by itself: a failure stops here, the cards done stay passive.
    for (int i = 0; i < idler.size(); ++i) {
        TCariBaseService service;
        service.UpdateDurumById(idler.at(i), false);
        // Counts finished cards, as the update comes first: with 3 cards the first pass shows "1 /
        // 3" and the title. The title is filled in last, so a "%1" inside it is not taken for a
        // placeholder.
        progress->Update(i + 1, QStringLiteral("%1 / %2 %3").arg(i + 1).arg(idler.size()).arg(unvanlar.at(i)));
    }
}
