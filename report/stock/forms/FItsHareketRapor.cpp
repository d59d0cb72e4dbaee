/*
 * Lists medicine packs for a date range, asks the ITS service for their current status, and
 * fetches the movement history of selected packs from the ITS web portal for printing. The report
 * query fills the grid's data set; the status check works on a copy of it and loads it back when
 * the service has answered. The history takes a separate path: btnItsDokumClick collects it in
 * FPortal and PortalListesiniYazdir prints from there, not from the grid. The portal calls use the
 * cookie in FCookie, which is read at the first showing of the window.
 */
#include "report/stock/forms/FItsHareketRapor.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/ToolsDates.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsGS1.h"
#include "report/data/ItsPortalHareketleri.h"
#include "report/data/KarekodKontrolIslemleri.h"
#include "report/data/ListeServisleri.h"
#include "stock/TakipIstemcileri.h"
#include "report/forms/FRaporOnizleme.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxPopupMenu.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QToolBar>

using namespace ApplicationConsts;

// Ui holds the widgets without owning them, so its destruction deletes none of them.
struct TFItsHareketRapor::Ui {
    TNorvik_cxDateEdit *dtBasTar = nullptr;
    TNorvik_cxDateEdit *dtBitTar = nullptr;
    TRaporAralikKutusu *edtUrunAdi = nullptr;
    QComboBox *lcbSorguTipi = nullptr;
};

TFItsHareketRapor::TFItsHareketRapor(QWidget *aOwner) : TFStokRaporEkrani(aOwner), ui(std::make_unique<Ui>())
{
    setWindowTitle(QStringLiteral("ITS Hareketleri Raporu"));
    ui->dtBasTar = TarihKutusu(QStringLiteral("Başlangıç Tarih"), QStringLiteral("dtBasTar"));
    ui->dtBitTar = TarihKutusu(QStringLiteral("Bitiş Tarih"), QStringLiteral("dtBitTar"));
    // Both ends start at today, so the first report covers a single day.
    ui->dtBasTar->SetDate(QDate::currentDate());
    ui->dtBitTar->SetDate(QDate::currentDate());
    ui->edtUrunAdi = Satir(QStringLiteral("Ürün Adı"), AralikKutusu(arUrun, {}), QStringLiteral("edtUrunAdi"));
    ui->lcbSorguTipi = Satir(QStringLiteral("Sorgu Tipi"),
                         SabitListe(EnumCaptions<TItsHareketRaporSorguTipi>(), QStringLiteral("lcbSorguTipi")),
                         QStringLiteral("lcbSorguTipi"));
    // For IhrstStok the end date is greyed out, but its value is still passed to GetList. The type
    // number sent there tells the query which case applies.
    connect(ui->lcbSorguTipi, &QComboBox::currentIndexChanged, this,
            [this](int aIndex) { ui->dtBitTar->setEnabled(aIndex != IhrstStok); });
    kalmora::ui::TDevExpressGridProperties::Prepare(MasterGrid, false, true, false, false, false, false, false, true);
    QAction *hepsi = new QAction(QStringLiteral("Hepsini Seç"), this);
    hepsi->setObjectName(QStringLiteral("btnHepsiniSec"));
    QAction *kaldir = new QAction(QStringLiteral("Seçilenleri Kaldır"), this);
    kaldir->setObjectName(QStringLiteral("btnSecilenleriKaldir"));
    // Each insert shifts the later actions by one, so positions 1, 2, 3 and 4 put the four buttons
    // side by side. With A, B, C on the bar the result is A, Hepsini Seç, Seçilenleri Kaldır,
    // Durum Sorgula, ITS'den Döküm Al Yazdır, B, C.
    BarManager->insertAction(BarManager->actions().value(1), hepsi);
    BarManager->insertAction(BarManager->actions().value(2), kaldir);
    connect(hepsi, &QAction::triggered, this, [this] { kalmora::ui::TDevExpressGridProperties::SelectAll(MasterGrid); });
    connect(kaldir, &QAction::triggered, this, [this] { kalmora::ui::TDevExpressGridProperties::ClearSelection(MasterGrid); });
    // Only the portal's history is printed, after its run.
    if (QAction *yazdir = findChild<QAction *>(QStringLiteral("btnYazdir"))) {
        // Earlier handlers are dropped so that this action cannot print the grid's list. It is
        // then hidden, and btnItsDokumClick calls PortalListesiniYazdir directly.
        QObject::disconnect(yazdir, &QAction::triggered, nullptr, nullptr);
        connect(yazdir, &QAction::triggered, this, [this] { Calistir([this] { PortalListesiniYazdir(); }); });
        yazdir->setVisible(false);
    }
    QAction *durum = new QAction(QStringLiteral("Durum Sorgula"), this);
    durum->setObjectName(QStringLiteral("btnDurumSorgula"));
    QAction *dokum = new QAction(QStringLiteral("ITS'den Döküm Al Yazdır"), this);
    dokum->setObjectName(QStringLiteral("btnItsDokum"));
    BarManager->insertAction(BarManager->actions().value(3), durum);
    BarManager->insertAction(BarManager->actions().value(4), dokum);
    connect(durum, &QAction::triggered, this, [this] { Calistir([this] { btnDurumSorgulaClick(); }); });
    connect(dokum, &QAction::triggered, this, [this] { Calistir([this] { btnItsDokumClick(); }); });
    QAction *kopyala = new QAction(QStringLiteral("Karekod Kopyala"), this);
    kopyala->setObjectName(QStringLiteral("actKarekodKopyala"));
    connect(kopyala, &QAction::triggered, this, [this] { KarekodKopyala(); });
    // Inserting before the first entry puts the copy command at the top of the menu; on an empty
    // menu it is simply appended.
    popStok->insertAction(popStok->actions().value(0), kopyala);
    FDataSourceColumnsList = {{QStringLiteral("Barkod"), QStringLiteral("Barkod")},
                              {QStringLiteral("UrunAdi"), QStringLiteral("Ürün Adi")},
                              {QStringLiteral("Karekod"), QStringLiteral("Karekod")},
                              {QStringLiteral("SeriNo"), QStringLiteral("Seri No")},
                              {QStringLiteral("PartiNo"), QStringLiteral("Parti No")},
                              {QStringLiteral("MiadTarih"), QStringLiteral("Miad Tarihi")},
                              {QStringLiteral("Durum"), QStringLiteral("Durum")}};
    FDataSourceColumnsWidths = {{QStringLiteral("Barkod"), 20},  {QStringLiteral("UrunAdi"), 80},
                                {QStringLiteral("SeriNo"), 40},  {QStringLiteral("MiadTarih"), 40},
                                {QStringLiteral("PartiNo"), 20}, {QStringLiteral("Karekod"), 50},
                                {QStringLiteral("Durum"), 30}};
    HiddenFieldsList = {QStringLiteral("OldData")};
    EskiVeriyiRenklendir();
    StokMevcuduGosterilsin = false;
    lblStokMevcudu->hide();
    StokIdEnAz = 1;
}

// The Ui type is complete here, which unique_ptr needs in order to delete it.
TFItsHareketRapor::~TFItsHareketRapor() = default;

// The base class sees each show event, while the cookie is read on the first one alone; hiding and
// showing the window again does not refresh it.
void TFItsHareketRapor::showEvent(QShowEvent *aEvent)
{
    TFStokRaporEkrani::showEvent(aEvent);
    if (!FIlkGosterim)
        return;
    FIlkGosterim = false;
    // The browser login as it stands now: a later login needs the screen again.
    const ItsPortalHareketleri::TPortal portal = ItsPortalHareketleri::TPortal::Ayarlardan(QString());
    // PortalCerezleri may hold no function, and the settings may have no root address. In either
    // case the cookie stays empty and the portal is called without a login.
    FCookie = *PortalCerezleri && !portal.KokAdres.isEmpty() ? (*PortalCerezleri)(portal.KokAdres) : QString();
}

// Sends the listed packs to ITS for verification and writes the answers into the Durum column. An
// empty list, a missing service or a failed ITSKontrol ends it without a message from this method.
void TFItsHareketRapor::btnDurumSorgulaClick()
{
    const TRaporVeriSeti *liste = DataSourceList();
    if (!liste || liste->Satirlar.isEmpty())
        return;
    std::unique_ptr<IItsIslemleriService> its = TakipIstemcileri::NewItsIslemleriService();
    if (!its || !its->ITSKontrol())
        return;
    // Work goes on in a copy, so a failed query leaves the list on screen unchanged.
    TRaporVeriSeti v = *liste;
    // Looks a column up by name and gives -1 if it is absent, so the code does not depend on the
    // query's column order.
    auto alan = [&v](const char *aAd) {
        for (int i = 0; i < v.Alanlar.size(); ++i)
            if (v.Alanlar.at(i).Adi == QLatin1String(aAd))
                return i;
        return -1;
    };
    const int barkod = alan("Barkod"), urun = alan("UrunAdi"), seri = alan("SeriNo"), parti = alan("PartiNo"),
              miad = alan("MiadTarih"), durum = alan("Durum");
    // Barcode, serial number and status are required. The other columns may be missing: value(-1)
    // on a row gives an empty QVariant, and the pack gets an empty text or an invalid date.
    if (barkod < 0 || seri < 0 || durum < 0)
        return;
    // The rows as packs, through the same record and matching as the
    // data-matrix control.
    QList<TKarekodKontrolDto> paketler;
    paketler.reserve(v.Satirlar.size());
    // One pack is added per row, in row order and without skipping any. The write-back further
    // down relies on pack i belonging to row i.
    for (const QVariantList &r : std::as_const(v.Satirlar)) {
        TKarekodKontrolDto d;
        d.Barkod = r.value(barkod).toString();
        d.UrunAdi = r.value(urun).toString();
        d.SeriNo = r.value(seri).toString();
        d.PartiNo = r.value(parti).toString();
        d.MiadTarih = r.value(miad).toDateTime();
        d.SeriDurum = r.value(durum).toString();
        paketler << d;
    }
    // Declared outside the block so that the record outlives the progress display, which closes at
    // the end of its own block.
    std::unique_ptr<TITSIslemleriDto> kayit;
    {
        auto hazirlik = Tools::Interaction().BeginProgress(
            QString(), QStringLiteral("ITS Durum Sorgulama için Hazırlanıyor."), int(paketler.size()), false);
        int i = 0;
        // The callback raises the counter by one per call and shows the barcode in hand, against a
        // maximum of one step per pack.
        kayit = KarekodKontrolIslemleri::PaketKaydi(paketler, false, shrtHepsi, sftHepsi,
                                                    [&](const QString &aBarkod) { hazirlik->Update(++i, aBarkod); });
    }
    {
        auto bekle = Tools::Interaction().BeginProgress(
            QStringLiteral("ITS Bildirim"), QStringLiteral("Ürün Doğrulama Yapılıyor.\r\nLütfen bekleyiniz ..."), 0, false);
        its->UrunDogrulama(*kayit);
    }
    // By now the progress displays are closed, so the message does not share the screen with them.
    // The packs' statuses have not been copied into the rows yet.
    if (kayit->OperationFailed) {
        Tools::MessageDialog(QString(), kayit->ExceptionMsg);
        return;
    }
    {
        auto guncelle =
            Tools::Interaction().BeginProgress(QString(), QStringLiteral("ITS Durumları Güncelleniyor.."), 0, false);
        // The answers go into paketler first, then into the status cell with the same index.
        // Sorting or filtering paketler in between would give packs each other's status.
        KarekodKontrolIslemleri::DurumlariYaz(*kayit, paketler);
        for (int i = 0; i < v.Satirlar.size(); ++i)
            v.Satirlar[i][durum] = paketler.at(i).SeriDurum;
    }
    // The copy is moved into place, so neither v nor the old liste pointer should be used after
    // this line.
    SetDataSourceList(std::move(v));
    LoadDataSourceListToGrid(false, &HiddenFieldsList);
}

// Asks the portal for the history of each selected pack in turn, gathers all answers in FPortal
// and prints them together. The first failed call ends the whole run.
void TFItsHareketRapor::btnItsDokumClick()
{
    // A grid without GridProperties counts as having nothing selected.
    const QList<int> secili = MasterGrid->GridProperties ? MasterGrid->GridProperties->SelectedRecords() : QList<int>();
    if (secili.isEmpty() || !DataSourceList()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Seçili ürün bulunamadı!"));
        return;
    }
    // An empty list differs from no list at all: it means a run has started. PortalListesiniYazdir
    // has a separate message for each, and results of an earlier run are dropped here.
    FPortal = QList<TItsHareketRaporPortalDto>();
    // Portal settings are read again for each run, but the login is the one kept from the first
    // showing.
    ItsPortalHareketleri::TPortal portal = ItsPortalHareketleri::TPortal::Ayarlardan(FCookie);
    portal.GuvenilenSertifikalar = PortalSertifikalari;
    auto ilerleme = Tools::Interaction().BeginProgress(QStringLiteral("ITS Online İşlemler Veri Aktarımı"), QString(),
                                                       int(secili.size()), false);
    const int n = int(secili.size());
    for (int i = 0; i < n; ++i) {
        const int r = secili.at(i);
        ilerleme->Update(i, QStringLiteral("Seçili Karekdların hareket listesi alınıyor.. %1/%2").arg(i).arg(n));
        // The grid's current cell follows the pack being fetched. If there is no Barkod column,
        // FindColumn's negative result is raised to column 0.
        MasterGrid->setCurrentIndex(dsMain->index(r, qMax(0, dsMain->FindColumn(QStringLiteral("Barkod")))));
        const QString partiNo = dsMain->FieldValue(r, QStringLiteral("PartiNo")).toString();
        const QDate miad = dsMain->FieldValue(r, QStringLiteral("MiadTarih")).toDate();
        // The data matrix text is built from the row's barcode, serial number, batch and expiry
        // date; the Karekod column is not read. An invalid expiry date is passed as empty text.
        const QString karekod = Tools::KarekodOlustur(dsMain->FieldValue(r, QStringLiteral("Barkod")).toString(),
                                                      dsMain->FieldValue(r, QStringLiteral("SeriNo")).toString(), partiNo,
                                                      miad.isValid() ? Tools::DateToStrKarekodFormat(miad) : QString(),
                                                      QString());
        try {
            const QJsonObject cevap = ItsPortalHareketleri::IslemListesi(portal, karekod);
            // The maximum changes from the number of packs to the number of records in this reply,
            // or 0 if the reply has no such number. The update below then counts records, and the
            // next pack starts again with its own index.
            ilerleme->SetMax(cevap.value(QStringLiteral("iTotalRecords")).toInt(0));
            // The code and batch number sent with the request are handed to the reader along with
            // the reply. Rows of all packs end up in one list, in selection order.
            const QList<TItsHareketRaporPortalDto> satirlar = ItsPortalHareketleri::Oku(cevap, karekod, partiNo);
            *FPortal << satirlar;
            ilerleme->Update(int(satirlar.size()), satirlar.isEmpty() ? QString() : satirlar.last().SeriNo);
        } catch (const Exception &e) {
            // The progress display is closed before the message box opens. Rows fetched for
            // earlier packs stay in FPortal, but this run prints nothing.
            ilerleme.reset();
            Tools::MessageDialog(QStringLiteral("Uyarı"),
                                 QStringLiteral("Its Hareket Raporu almak için öncelikle, [Stoklar -> ITS Online İşlemler] "
                                                "bölümünden \r\n1 kere online giriş yapmalısınız daha sonrasında tekrar "
                                                "deneyiniz.\r\n ")
                                     + e.Message());
            return;
        }
    }
    // Closed before either the message or the print preview appears.
    ilerleme.reset();
    if (FPortal->isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Gösterilecek veri bulunamadı. Karekodların ITS de "
                                                                     "sisteminde kayıtlı olduğundan emin olunuz."));
        return;
    }
    PortalListesiniYazdir();
}

void TFItsHareketRapor::btnShowReportClick()
{
    TFStokRaporEkrani::btnShowReportClick();
    // The combo index becomes the number the query expects: 1 for IhrstStok, otherwise 0, also
    // when nothing is selected.
    const int tip = ui->lcbSorguTipi->currentIndex() == IhrstStok ? 1 : 0;
    // A negative key from the product box is raised to 0, so a key of -1 is sent as 0 and a key of
    // 25 stays 25.
    const int stok = qMax(0, Anahtar(ui->edtUrunAdi));
    SetDataSourceList(TItsHareketRaporService(FStokRaporService->GetConnection()).GetList(ui->dtBasTar->Date(), ui->dtBitTar->Date(), tip, stok));
    LoadDataSourceListToGrid(true, &HiddenFieldsList);
}

// Copies the data matrix of the current row, not of all selected rows. With no current row or a
// blank code, the clipboard keeps what it had.
void TFItsHareketRapor::KarekodKopyala()
{
    const int r = MasterGrid->currentIndex().row();
    if (r < 0)
        return;
    const QString k = dsMain->FieldValue(r, QStringLiteral("Karekod")).toString().trimmed();
    if (!k.isEmpty())
        QGuiApplication::clipboard()->setText(k);
}

// Prints FPortal through the chosen design and needs a portal run first. The checks tell a run
// that never happened from one that found nothing; btnItsDokumClick has already ruled out both
// before calling.
void TFItsHareketRapor::PortalListesiniYazdir()
{
    if (!FPortal) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Gösterilecek veri bulunamadı. Portal Veri aktarımı "
                                                                     "yapılmadan belge yazdırılamaz."));
        return;
    }
    if (FPortal->isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Gösterilecek veri bulunamadı. ITS Online işlemlere "
                                                                     "giriş yapıp, tekrar rapor alabilirsiniz."));
        return;
    }
    TRaporVeriSeti v;
    v.Adi = QStringLiteral("Karekod Bilgisi");
    using M = QMetaType;
    // Field names and types are listed in the same order as the values in each row below, since a
    // value is matched to its field by position.
    for (const auto &[ad, tip] : QList<std::pair<const char *, M::Type>>{
             {"BildirimTarihi", M::QDateTime}, {"BildirimId", M::QString}, {"Islem", M::QString},
             {"IslemYapan", M::QString}, {"KarsiPaydas", M::QString}, {"Sonuc", M::QString}, {"Barkod", M::QString},
             {"SeriNo", M::QString}, {"PartiNo", M::QString}, {"Karekod", M::QString}})
        v.Alanlar << TRaporVeriAlani{QLatin1String(ad), tip, 0};
    // An invalid notification time is passed as an empty value, so the design gets no date instead
    // of an invalid one.
    for (const TItsHareketRaporPortalDto &d : *FPortal)
        v.Satirlar << QVariantList{d.BildirimTarihi.isValid() ? QVariant(d.BildirimTarihi) : QVariant(),
                                   d.BildirimId, d.Islem, d.IslemYapan, d.KarsiPaydas, d.Sonuc, d.Barkod, d.SeriNo,
                                   d.PartiNo, d.Karekod};
    QList<TRaporVeriSeti> sets = ParametreVeriSetleri();
    sets << v;
    const QString tasarim = SeciliTasarim();
    TFRaporOnizleme::Execute(nullptr, BolumAdi(), tasarim, sets,
                             {QStringLiteral("Eczane Parametreleri"), QStringLiteral("Program Parametreleri"),
                              QStringLiteral("Karekod Bilgisi")},
                             {QStringLiteral("AskForTasarimAdi"), true});
    // Designs are loaded again after the preview closes, and the one used is selected again; if
    // its name is gone, findText gives -1 and the selection is left as loaded.
    RaporTasarimlariniYukle();
    if (const int i = cbxRaporTasarim->findText(tasarim); i >= 0)
        cbxRaporTasarim->setCurrentIndex(i);
}
