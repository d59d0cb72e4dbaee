/*
 * Builds the filter form and grid of expiring stock, turns the filters into one query, and acts on
 * the rows it returns. The constructor makes the controls and two menu actions, showEvent sets the
 * first period, and btnShowReportClick fetches the rows into dsMain, from which both actions read.
 * One action writes data-matrix lines to a text file; the other hands the selected rows to the
 * wastage transfer and then queries again, so that the grid follows the database. Both work on the
 * rows last fetched, not on filters changed since, so a report has to be run first.
 */
#include "report/stock/forms/FStokRapor_MiadiDolacakUrunlerListesi.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDates.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsGS1.h"
#include "db/connection/DBConnection.h"
#include "platform/orm/ObjectManager.h"
#include "report/data/BorcIlacZayiatAktarimi.h"
#include "report/stock/forms/StokRaporKontrolleri.h"
#include "stock/StokService.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxEntityCheckComboBox.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxPopupMenu.h"
#include "ui/DevExpressHelpers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFormLayout>
#include <QItemSelectionModel>

using namespace ApplicationConsts;
namespace K = StokRaporKontrolleri;

// Plain pointers that own nothing: the controls and actions belong to their Qt parents. They are
// null until the constructor sets them, so a handler that uses one may run only after that.
struct TFStokRapor_MiadiDolacakUrunlerListesi::Ui {
    TNorvik_cxDateEdit *dtBasTar = nullptr;
    TNorvik_cxDateEdit *dtBitTar = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxUrunGrubu = nullptr;
    QSpinBox *edtMinMevcut = nullptr;
    QSpinBox *edtMaxMevcut = nullptr;
    QComboBox *lcbDurumListe = nullptr;
    QComboBox *lcbSiralamaTipi = nullptr;
    QCheckBox *chkBorcIlac = nullptr;
    QCheckBox *chkSeriGoster = nullptr;
    QAction *actMiadiDolanCik = nullptr;
    QAction *actKarekodSakla = nullptr;
};

// The product service is made in the initialiser list because the body already needs it for the
// product group list. Controls are created before signals are connected to them, and the actions
// before they go into the popup menu; keep that order when adding a filter.
TFStokRapor_MiadiDolacakUrunlerListesi::TFStokRapor_MiadiDolacakUrunlerListesi(QWidget *aOwner)
    : TFStokRaporEkrani(aOwner), FStokService(std::make_unique<TStokService>()), ui(std::make_unique<Ui>())
{
    setWindowTitle(QStringLiteral("Miadı Dolacak Ürünler Listesi"));
    auto *kutu = new QWidget(tsGenel);
    auto *form = new QFormLayout(kutu);
    SatirEkle(QString(), kutu);
    // Sets both date pointers, which the two connections below use at once, so it cannot move
    // below them.
    form->addRow(QStringLiteral("Başlangıç / Bitiş Miad Tarih"), K::TarihCifti(tsGenel, ui->dtBasTar, ui->dtBitTar));
    // The start date's warning of this screen reads "Başlangıc".
    connect(ui->dtBasTar, &TNorvik_cxDateEdit::editingFinished, this, [this] {
        // Speaks only when both dates are valid, so a half-filled period gives no message. The
        // comparison is strict: 5 May to 5 May passes, 5 May to 4 May brings the warning.
        if (ui->dtBasTar->Date().isValid() && ui->dtBitTar->Date().isValid() && ui->dtBitTar->Date() < ui->dtBasTar->Date())
            Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Başlangıc Tarihi Bitiş Tarihinden Büyük Olamaz."));
    });
    connect(ui->dtBitTar, &TNorvik_cxDateEdit::editingFinished, this, [this] {
        if (ui->dtBasTar->Date().isValid() && ui->dtBitTar->Date().isValid() && ui->dtBitTar->Date() < ui->dtBasTar->Date())
            Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Bitiş Tarihi Başlangıç Tarihinden Küçük Olamaz."));
    });
    ui->cbxUrunGrubu = K::UrunGrubuListesi(tsGenel, QStringLiteral("cbxUrunGrubu"), *FStokService);
    form->addRow(QStringLiteral("Ürün Grubu"), ui->cbxUrunGrubu);
    ui->edtMinMevcut = K::SayiKutusu(tsGenel, QStringLiteral("edtMinMevcut"), -999999);
    ui->edtMaxMevcut = K::SayiKutusu(tsGenel, QStringLiteral("edtMaxMevcut"), 999999);
    form->addRow(QStringLiteral("Min. Mevcudu"), ui->edtMinMevcut);
    form->addRow(QStringLiteral("Max. Mevcudu"), ui->edtMaxMevcut);
    // The index of this list is cast straight to TDurumTipi when the query is built, so its
    // entries have to stand in the enum's order.
    ui->lcbDurumListe = K::EnumListesi<TDurumTipi>(tsGenel, QStringLiteral("lcbDurum"));
    form->addRow(QStringLiteral("Durum"), ui->lcbDurumListe);
    ui->lcbSiralamaTipi = K::EnumListesi<TStokRaporMiadSiralamaTipi>(tsGenel, QStringLiteral("lcbSiralamaTipi"));
    form->addRow(QStringLiteral("Sıralama Tipi"), ui->lcbSiralamaTipi);
    ui->chkBorcIlac = new QCheckBox(QStringLiteral("Sadece Borç İlaçları Göster"), tsGenel);
    ui->chkBorcIlac->setObjectName(QStringLiteral("chkBorcIlac"));
    ui->chkSeriGoster = new QCheckBox(QStringLiteral("Serileri Göster"), tsGenel);
    ui->chkSeriGoster->setObjectName(QStringLiteral("chkSeriGoster"));
    form->addRow(QString(), ui->chkBorcIlac);
    form->addRow(QString(), ui->chkSeriGoster);
    // Every change of the two boxes runs the query at once.
    for (QCheckBox *c : {ui->chkBorcIlac, ui->chkSeriGoster})
        connect(c, &QCheckBox::toggled, this, [this] {
            // A box set by code while the window is hidden starts no query; the first query is
            // left to showEvent or the user.
            if (isVisible())
                Calistir([this] { btnShowReportClick(); });
        });

    FDataSourceColumnsList = {{QStringLiteral("UrunAdi"), QStringLiteral("Ürün Adı")},
                              {QStringLiteral("MiadTarihi"), QStringLiteral("Miad Tarihi")},
                              {QStringLiteral("SeriNo"), QStringLiteral("Seri No")},
                              {QStringLiteral("PartiNo"), QStringLiteral("Parti No")},
                              {QStringLiteral("Miktar"), QStringLiteral("Miktar")},
                              {QStringLiteral("Fiyat"), QStringLiteral("Fiyat")},
                              {QStringLiteral("Tutar"), QStringLiteral("Tutar")},
                              {QStringLiteral("HastaAdiSoyadi"), QStringLiteral("Hasta Adı Soyadı")}};
    FDataSourceColumnsWidths = {{QStringLiteral("UrunAdi"), 80}, {QStringLiteral("MiadTarihi"), 40},
                                {QStringLiteral("SeriNo"), 40},  {QStringLiteral("PartiNo"), 40},
                                {QStringLiteral("Miktar"), 20},  {QStringLiteral("Fiyat"), 20},
                                {QStringLiteral("Tutar"), 20},   {QStringLiteral("HastaAdiSoyadi"), 30}};
    for (const char *b : {"UrunAdi", "MiadTarihi", "Fiyat", "Tutar"})
        FDataSourceColumnsBolds.insert(QLatin1String(b), true);
    kalmora::ui::TDevExpressGridProperties::Prepare(MasterGrid, false, true, false, false, false, false, false, true);

    ui->actMiadiDolanCik = new QAction(QStringLiteral("Seçili İlaçları Miadı Dolanlardan Çık"), this);
    ui->actMiadiDolanCik->setObjectName(QStringLiteral("btnMiadiDolan"));
    connect(ui->actMiadiDolanCik, &QAction::triggered, this, [this] { Calistir([this] { btnMiadiDolanClick(); }); });
    ui->actKarekodSakla = new QAction(QStringLiteral("Karekodları Dosyaya Kaydet"), this);
    ui->actKarekodSakla->setObjectName(QStringLiteral("btnKarekodSakla"));
    connect(ui->actKarekodSakla, &QAction::triggered, this, [this] { Calistir([this] { btnKarekodSaklaClick(); }); });
    BarkodAlani = QStringLiteral("Barkod");
    StokIdEnAz = 1;
    K::OneEkle(popStok, {ui->actMiadiDolanCik, ui->actKarekodSakla}, [this] {
        ui->actMiadiDolanCik->setEnabled(ui->chkBorcIlac->isChecked());
        // The row count is tested before the field is read, so an empty result is not asked for a
        // StokId. A negative focused index is raised to 0, the first row.
        ui->actKarekodSakla->setEnabled(DataSourceList() && dsMain->rowCount() > 0
                                    && !dsMain->FieldValue(qMax(0, MasterGrid->FocusedRecordIndex()), StokIdAlani).isNull());
    });
}

// Defined here and not in the header, since unique_ptr needs the full types of Ui and TStokService
// to delete them.
TFStokRapor_MiadiDolacakUrunlerListesi::~TFStokRapor_MiadiDolacakUrunlerListesi() = default;

// Only the first show sets the period; later ones return early and keep what the user chose. A
// caller that filled InitialBasTar and InitialBitTar gets the report at once for its own period,
// while a plain opening gets the last month and waits for the user to run it.
void TFStokRapor_MiadiDolacakUrunlerListesi::showEvent(QShowEvent *aEvent)
{
    TFStokRaporEkrani::showEvent(aEvent);
    if (!FIlkGosterim)
        return;
    // Cleared before the work, so a further show event during the query does not start it over.
    FIlkGosterim = false;
    const QDate bugun = QDate::currentDate();
    if (InitialBasTar.isValid() && InitialBitTar.isValid() && InitialBasTar.date() > Tools::EmptyDate()
        && InitialBitTar.date() > Tools::EmptyDate()) {
        ui->dtBasTar->SetDate(InitialBasTar.date());
        ui->dtBitTar->SetDate(InitialBitTar.date());
        FiltreleriGizleGoster();
        // The window already counts as visible inside showEvent, so without the blocker a changed
        // box would run the query here and the call below would run it a second time.
        const QSignalBlocker b(ui->chkBorcIlac);
        ui->chkBorcIlac->setChecked(InitialisBorcIlac);
        Calistir([this] { btnShowReportClick(); });
    } else {
        // addMonths stops at the end of a shorter month: on 31 March the start becomes the last
        // day of February.
        ui->dtBasTar->SetDate(bugun.addMonths(-1));
        ui->dtBitTar->SetDate(bugun);
    }
}

void TFStokRapor_MiadiDolacakUrunlerListesi::btnShowReportClick()
{
    TFStokRaporEkrani::btnShowReportClick();
    const bool borc = ui->chkBorcIlac->isChecked();
    const bool seri = ui->chkSeriGoster->isChecked();
    // Built anew on each run, so a column that changed sides since the last run does not stay in
    // both lists. Barkod, StokId and SeriMiadId are hidden, yet the menu actions read them by
    // name, so the query has to keep returning them.
    HiddenFieldsList = {QStringLiteral("Id"), QStringLiteral("Self"), QStringLiteral("StokId"),
                        QStringLiteral("Barkod"), QStringLiteral("SeriMiadId"), QStringLiteral("CariId")};
    // Each conditional below yields the list itself, not a copy, so the names are appended in
    // place. With owed drugs on and serials off, HastaAdiSoyadi is shown while SeriNo and PartiNo
    // are hidden.
    VisibleFieldsList.clear();
    (borc ? VisibleFieldsList : HiddenFieldsList) << QStringLiteral("HastaAdiSoyadi");
    (seri ? VisibleFieldsList : HiddenFieldsList) << QStringLiteral("SeriNo") << QStringLiteral("PartiNo");
    // The stock limits go as text, the maximum before the minimum. A sort list without a selection
    // has index -1, which qMax turns into 0, the first sort type.
    const TRaporSorgu s = TStokRaporService::GetMiadiDolanUrunlerListesiSorgusu(
        ui->dtBasTar->Date(), ui->dtBitTar->Date(), TDurumTipi(ui->lcbDurumListe->currentIndex()), K::Secili(ui->cbxUrunGrubu),
        QString::number(ui->edtMaxMevcut->value()), QString::number(ui->edtMinMevcut->value()),
        TStokRaporMiadSiralamaTipi(qMax(0, ui->lcbSiralamaTipi->currentIndex())), borc, seri, 0);
    SetDataSourceList(SorguCalistir(s.Sql, s.Params));
    LoadDataSourceListToGrid(true, &HiddenFieldsList, &VisibleFieldsList);
}

// Goes through the whole data set, not the selection. Rows lacking a serial or a batch are skipped
// without a message, so the result can be shorter than the grid: three rows, one of them without a
// batch, give two lines.
QStringList TFStokRapor_MiadiDolacakUrunlerListesi::KarekodSatirlari() const
{
    QStringList lines;
    const int seri = dsMain->FindColumn(QStringLiteral("SeriNo"));
    const int parti = dsMain->FindColumn(QStringLiteral("PartiNo"));
    if (seri < 0 || parti < 0)
        return lines;
    for (int r = 0; r < dsMain->rowCount(); ++r) {
        const QString seriNo = dsMain->Value(r, seri).toString();
        const QString partiNo = dsMain->Value(r, parti).toString();
        // Covers null fields too, since toString turns them into empty text.
        if (seriNo.isEmpty() || partiNo.isEmpty())
            continue;
        lines << Tools::KarekodOlustur(dsMain->FieldValue(r, QStringLiteral("Barkod")).toString(), seriNo, partiNo,
                                       Tools::DateToStrKarekodFormat(dsMain->FieldValue(r, QStringLiteral("MiadTarihi")).toDate()),
                                       QStringLiteral("-"));
    }
    return lines;
}

void TFStokRapor_MiadiDolacakUrunlerListesi::btnKarekodSaklaClick()
{
    ui->actKarekodSakla->setEnabled(DataSourceList() != nullptr);
    // Holds the suggested name before the dialog and the chosen one after it.
    QString dosya = QStringLiteral("KareKod");
    if (!Tools::SaveFileDialog(QStringLiteral("Kaydet"), QString(), QStringLiteral("Text Dosyalar (*.txt)|*.TXT"),
                               QString(), dosya))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QStringList lines = KarekodSatirlari();
    QApplication::restoreOverrideCursor();
    // Opened without the Text flag, so the line ends written below reach the file unchanged on
    // each platform. Truncate drops former content, and with no lines to write the file is left
    // empty.
    QFile f(K::TxtUzantili(dosya));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Exception(QStringLiteral("Dosya yazılamadı: %1").arg(f.fileName()));
    for (const QString &l : lines)
        f.write(l.toUtf8() + "\r\n");
}

// Copies the selected rows into packs and passes them on in one call. Both early returns come
// before the refresh object exists, so an empty selection or a refusal leaves the grid as it is.
void TFStokRapor_MiadiDolacakUrunlerListesi::btnMiadiDolanClick()
{
    const QList<int> secili = MasterGrid->GridProperties ? MasterGrid->GridProperties->SelectedRecords() : QList<int>();
    if (secili.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Seçili ürün bulunamadı!"));
        return;
    }
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QStringLiteral("Seçili ürünler ve serileri, Zayiat / Miadı Dolan Stok Çıkışı bölümüne "
                                                  "aktarılacaktır.\r\nDevam etmek istiyor musunuz?"),
                                   mbNo))
        return;
    QList<TMiadiDolanPaket> paketler;
    // The selected record numbers serve directly as rows of dsMain, so the grid's records have to
    // keep the order of the data set.
    for (int r : secili) {
        TMiadiDolanPaket p;
        p.SeriMiadId = dsMain->FieldValue(r, QStringLiteral("SeriMiadId")).toInt();
        p.StokId = dsMain->FieldValue(r, QStringLiteral("StokId")).toInt();
        p.Barkod = dsMain->FieldValue(r, QStringLiteral("Barkod")).toString();
        p.SeriNo = dsMain->FieldValue(r, QStringLiteral("SeriNo")).toString();
        p.PartiNo = dsMain->FieldValue(r, QStringLiteral("PartiNo")).toString();
        p.MiadTarihi = dsMain->FieldValue(r, QStringLiteral("MiadTarihi")).toDateTime();
        p.Fiyat = dsMain->FieldValue(r, QStringLiteral("Fiyat")).toDouble();
        paketler << p;
    }
    // A manager of its own: after a failure nothing of the rolled-back work stays cached.
    struct TYenile {
        // Declared before the manager and therefore destroyed after it: the list is fetched again
        // once the manager is gone, both when Aktar returns and when an exception passes through.
        TFStokRapor_MiadiDolacakUrunlerListesi *Ekran;
        ~TYenile() { Ekran->Calistir([this] { Ekran->btnShowReportClick(); }); }
    } yenile{this};
    std::unique_ptr<kalmora::orm::ObjectManager> manager = TDBConnection::GetInstance().CreateObjectManager();
    BorcIlacZayiatAktarimi::Aktar(*manager, paketler, QDateTime::currentDateTime());
}
