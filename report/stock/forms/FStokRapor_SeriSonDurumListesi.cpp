/*
 * Queries the last state of serials for a product range and shows them in the inherited grid, then
 * can write one data-matrix text for each loaded row to a file. btnShowReportClick fills the data
 * set behind the grid, and KarekodSatirlari reads the same data set back by field name. Saving
 * therefore depends on a loaded list, and btnKarekodSaklaClick runs the report itself when there
 * is none. The chosen state also decides whether the BorcIlacCari column is shown and sorted on.
 */
#include "report/stock/forms/FStokRapor_SeriSonDurumListesi.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDates.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsGS1.h"
#include "report/stock/forms/StokRaporKontrolleri.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>

using namespace ApplicationConsts;

// Pointers for reading the filters later; the struct does not delete the widgets.
struct TFStokRapor_SeriSonDurumListesi::Ui {
    TRaporAralikKutusu *lcbBaslangicStok = nullptr;
    TRaporAralikKutusu *lcbBitisStok = nullptr;
    QComboBox *lcbSeriSonDurum = nullptr;
    QCheckBox *chkMiadTarih = nullptr;
    TNorvik_cxDateEdit *dtBasTar = nullptr;
    TNorvik_cxDateEdit *dtBitTar = nullptr;
    QPushButton *btnKarekodSakla = nullptr;
};

TFStokRapor_SeriSonDurumListesi::TFStokRapor_SeriSonDurumListesi(QWidget *aOwner) : TFStokRaporEkrani(aOwner),
      ui(std::make_unique<Ui>())
{
    setWindowTitle(QStringLiteral("Seri Son Durum Listesi"));
    ui->lcbBaslangicStok = Satir(QStringLiteral("Baş. Ürün"), AralikKutusu(arUrun, {}), QStringLiteral("lcbBaslangicStok"));
    ui->lcbBitisStok = Satir(QStringLiteral("Bit. Ürün"), AralikKutusu(arUrun, {}), QStringLiteral("lcbBitisStok"));
    // The row index is cast to TStokRaporSeriSonDurumTipi when the report runs, so the caption
    // order has to follow the enum.
    ui->lcbSeriSonDurum = Satir(QStringLiteral("Seri Son Durumu"),
                            SabitListe(EnumCaptions<TStokRaporSeriSonDurumTipi>(), QStringLiteral("lcbSeriSonDurum")),
                            QStringLiteral("lcbSeriSonDurum"));
    ui->chkMiadTarih = Secim(QStringLiteral("Miad Tarih Aralığı"), QStringLiteral("chkMiadTarih"));
    const QDate bugun = QDate::currentDate();
    ui->dtBasTar = TarihKutusu(QStringLiteral("Başlangıç Miad"), QStringLiteral("dtBasTar"));
    ui->dtBitTar = TarihKutusu(QStringLiteral("Bitiş Miad"), QStringLiteral("dtBitTar"));
    ui->dtBasTar->SetDate(QDate(bugun.year(), bugun.month(), 1));
    // The last day of the current month, for example 30 for any day in April.
    ui->dtBitTar->SetDate(QDate(bugun.year(), bugun.month(), bugun.daysInMonth()));
    TarihAraligiBagla(ui->dtBasTar, ui->dtBitTar);
    // Both dates start disabled, and the handler below switches them together, so one end of the
    // range can never be editable alone through the check box.
    for (auto *t : {ui->dtBasTar, ui->dtBitTar})
        t->setEnabled(false);
    connect(ui->chkMiadTarih, &QCheckBox::toggled, this, [this](bool aOn) {
        ui->dtBasTar->setEnabled(aOn);
        ui->dtBitTar->setEnabled(aOn);
    });
    ui->btnKarekodSakla = Satir(QString(), new QPushButton(QStringLiteral("Karekodları Dosyaya Sakla")),
                            QStringLiteral("btnKarekodSakla"));
    // The save routine throws when the file cannot be opened. The exception is caught here and
    // shown as a message, because Qt does not support exceptions leaving a slot. Code that calls
    // btnKarekodSaklaClick directly has to catch it itself.
    connect(ui->btnKarekodSakla, &QPushButton::clicked, this, [this] {
        try {
            btnKarekodSaklaClick();
        } catch (const Exception &e) {
            Tools::MessageDialog(QStringLiteral("Hata"), e.Message());
        }
    });

    // The field names here are also the keys that KarekodSatirlari uses to read Barkod, SeriNo,
    // PartiNo and MiadTarihi from the data set.
    FDataSourceColumnsList = {{QStringLiteral("Barkod"), QStringLiteral("Barkod")},
                              {QStringLiteral("UrunAdi"), QStringLiteral("Ürün Adı")},
                              {QStringLiteral("SeriNo"), QStringLiteral("Seri No")},
                              {QStringLiteral("MiadTarihi"), QStringLiteral("Miad Tarihi")},
                              {QStringLiteral("PartiNo"), QStringLiteral("Parti No")},
                              {QStringLiteral("SonHareketBolum"), QStringLiteral("Son Hareket Bölümü")},
                              {QStringLiteral("SonGirisHareketCari"), QStringLiteral("Son Alış Carisi")},
                              {QStringLiteral("SonDurumu"), QStringLiteral("Son Durumu")},
                              {QStringLiteral("Fiyat"), QStringLiteral("Fiyat")},
                              {QStringLiteral("BorcIlacCari"), QStringLiteral("İşlem İzahı")}};
    FDataSourceColumnsWidths = {{QStringLiteral("Barkod"), 50},          {QStringLiteral("UrunAdi"), 80},
                                {QStringLiteral("SeriNo"), 30},          {QStringLiteral("MiadTarihi"), 40},
                                {QStringLiteral("PartiNo"), 30},         {QStringLiteral("SonHareketBolum"), 40},
                                {QStringLiteral("SonGirisHareketCari"), 40}, {QStringLiteral("SonDurumu"), 20},
                                {QStringLiteral("Fiyat"), 20},           {QStringLiteral("BorcIlacCari"), 30}};
    for (const char *b : {"UrunAdi", "SonHareketBolum", "SonDurumu", "Fiyat", "BorcIlacCari"})
        FDataSourceColumnsBolds.insert(QLatin1String(b), true);
    StokIdEnAz = 1;
}

// Placed after the definition of Ui, which must be complete when the unique_ptr deletes it.
TFStokRapor_SeriSonDurumListesi::~TFStokRapor_SeriSonDurumListesi() = default;

void TFStokRapor_SeriSonDurumListesi::btnShowReportClick()
{
    TFStokRaporEkrani::btnShowReportClick();
    // Cleared on each run, because the state may have changed since the last one and BorcIlacCari
    // must end up in just one of the two lists.
    HiddenFieldsList.clear();
    VisibleFieldsList.clear();
    // With no selection the index is -1 and the first state is used.
    const int durum = qMax(0, ui->lcbSeriSonDurum->currentIndex());
    (durum == ssdtBorcIlacCikis ? VisibleFieldsList : HiddenFieldsList) << QStringLiteral("BorcIlacCari");
    // Both dates are passed whatever the check box says; its state goes with them as a separate
    // argument.
    const TRaporSorgu s = TStokRaporService::GetSeriSonDurumSorgusu(
        ui->lcbBaslangicStok->currentText(), ui->lcbBitisStok->currentText(), TStokRaporSeriSonDurumTipi(durum),
        ui->chkMiadTarih->isChecked(), ui->dtBasTar->Date(), ui->dtBitTar->Date());
    SetDataSourceList(SorguCalistir(s.Sql, s.Params));
    LoadDataSourceListToGrid(true, &HiddenFieldsList, &VisibleFieldsList);
    // Sorting follows the load, since the column is looked up in the data set that was just
    // filled. For other states the column is hidden and the order is left as loaded.
    if (durum == ssdtBorcIlacCikis)
        MasterGrid->sortByColumn(dsMain->FindColumn(QStringLiteral("BorcIlacCari")), Qt::AscendingOrder);
}

QStringList TFStokRapor_SeriSonDurumListesi::KarekodSatirlari() const
{
    QStringList lines;
    // Walks the data set by row number, so an empty list gives no lines. The expiry date is turned
    // into text by the data-matrix date format before it is joined with the other parts.
    for (int r = 0; r < dsMain->rowCount(); ++r)
        lines << Tools::KarekodOlustur(
            dsMain->FieldValue(r, QStringLiteral("Barkod")).toString(), dsMain->FieldValue(r, QStringLiteral("SeriNo")).toString(),
            dsMain->FieldValue(r, QStringLiteral("PartiNo")).toString(),
            Tools::DateToStrKarekodFormat(dsMain->FieldValue(r, QStringLiteral("MiadTarihi")).toDate()), QStringLiteral("-"));
    return lines;
}

void TFStokRapor_SeriSonDurumListesi::btnKarekodSaklaClick()
{
    // A list that is already loaded is written as it stands, without running the query again.
    if (!DataSourceList())
        btnShowReportClick();
    // Serves as the suggested name and is also the variable from which the chosen path is read
    // after the dialog. Cancelling ends the method with no file touched.
    QString dosya = QStringLiteral("KareKod");
    if (!Tools::SaveFileDialog(QStringLiteral("Kaydet"), QString(), QStringLiteral("Text Dosyalar (*.txt)|*.TXT"),
                               QString(), dosya))
        return;
    QFile f(StokRaporKontrolleri::TxtUzantili(dosya));
    // Truncate replaces the content of an existing file. Text mode is left out, so the explicit
    // line ends below are not translated a second time on Windows.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Exception(QStringLiteral("Dosya yazılamadı: %1").arg(f.fileName()));
    // Each line is written as UTF-8 and ended with CR LF, the last one included.
    for (const QString &l : KarekodSatirlari())
        f.write(l.toUtf8() + "\r\n");
}
