#include "report/stock/forms/FItsHareketRapor.h"

#include "common/ToolsDialogs.h"
#include "report/data/ListeServisleri.h"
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

TFItsHareketRapor::TFItsHareketRapor(QWidget *aOwner) : TFStokRaporEkrani(aOwner)
{
    setWindowTitle(QStringLiteral("ITS Hareketleri Raporu"));
    dtBasTar = TarihKutusu(QStringLiteral("Başlangıç Tarih"), QStringLiteral("dtBasTar"));
    dtBitTar = TarihKutusu(QStringLiteral("Bitiş Tarih"), QStringLiteral("dtBitTar"));
    dtBasTar->SetDate(QDate::currentDate());
    dtBitTar->SetDate(QDate::currentDate());
    edtUrunAdi = Satir(QStringLiteral("Ürün Adı"), AralikKutusu(arUrun, {}), QStringLiteral("edtUrunAdi"));
    lcbSorguTipi = Satir(QStringLiteral("Sorgu Tipi"),
                         SabitListe(EnumCaptions<TItsHareketRaporSorguTipi>(), QStringLiteral("lcbSorguTipi")),
                         QStringLiteral("lcbSorguTipi"));
    connect(lcbSorguTipi, &QComboBox::currentIndexChanged, this,
            [this](int aIndex) { dtBitTar->setEnabled(aIndex != IhrstStok); });
    kalmora::ui::TDevExpressGridProperties::Prepare(MasterGrid, false, true, false, false, false, false, false, true);
    QAction *hepsi = new QAction(QStringLiteral("Hepsini Seç"), this);
    hepsi->setObjectName(QStringLiteral("btnHepsiniSec"));
    QAction *kaldir = new QAction(QStringLiteral("Seçilenleri Kaldır"), this);
    kaldir->setObjectName(QStringLiteral("btnSecilenleriKaldir"));
    BarManager->insertAction(BarManager->actions().value(1), hepsi);
    BarManager->insertAction(BarManager->actions().value(2), kaldir);
    connect(hepsi, &QAction::triggered, this, [this] { kalmora::ui::TDevExpressGridProperties::SelectAll(MasterGrid); });
    connect(kaldir, &QAction::triggered, this, [this] { kalmora::ui::TDevExpressGridProperties::ClearSelection(MasterGrid); });
    // Only the portal's history is printed, after its run.
    if (QAction *yazdir = findChild<QAction *>(QStringLiteral("btnYazdir"))) {
        QObject::disconnect(yazdir, &QAction::triggered, nullptr, nullptr);
        connect(yazdir, &QAction::triggered, this, [this] { Calistir([this] { PortalListesiniYazdir(); }); });
        yazdir->setVisible(false);
    }
    QAction *kopyala = new QAction(QStringLiteral("Karekod Kopyala"), this);
    kopyala->setObjectName(QStringLiteral("actKarekodKopyala"));
    connect(kopyala, &QAction::triggered, this, [this] { KarekodKopyala(); });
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
    MasterGrid->OnCustomDrawCell = [this](int aRow, QColor &aArka, QColor &aYazi) {
        if (!dsMain->FieldValue(aRow, QStringLiteral("OldData")).toBool())
            return false;
        aArka = QColor(159, 189, 223);
        aYazi = Qt::white;
        return true;
    };
    StokMevcuduGosterilsin = false;
    lblStokMevcudu->hide();
    StokIdEnAz = 1;
}

TFItsHareketRapor::~TFItsHareketRapor() = default;

void TFItsHareketRapor::btnShowReportClick()
{
    TFStokRaporEkrani::btnShowReportClick();
    const int tip = lcbSorguTipi->currentIndex() == IhrstStok ? 1 : 0;
    const int stok = qMax(0, Anahtar(edtUrunAdi));
    SetDataSourceList(TItsHareketRaporService(FStokRaporService->GetConnection()).GetList(dtBasTar->Date(), dtBitTar->Date(), tip, stok));
    LoadDataSourceListToGrid(true, &HiddenFieldsList);
}

void TFItsHareketRapor::KarekodKopyala()
{
    const int r = MasterGrid->currentIndex().row();
    if (r < 0)
        return;
    const QString k = dsMain->FieldValue(r, QStringLiteral("Karekod")).toString().trimmed();
    if (!k.isEmpty())
        QGuiApplication::clipboard()->setText(k);
}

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
    for (const auto &[ad, tip] : QList<std::pair<const char *, M::Type>>{
             {"BildirimTarihi", M::QDateTime}, {"BildirimId", M::QString}, {"Islem", M::QString},
             {"IslemYapan", M::QString}, {"KarsiPaydas", M::QString}, {"Sonuc", M::QString}, {"Barkod", M::QString},
             {"SeriNo", M::QString}, {"PartiNo", M::QString}, {"Karekod", M::QString}})
        v.Alanlar << TRaporVeriAlani{QLatin1String(ad), tip, 0};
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
    RaporTasarimlariniYukle();
    if (const int i = cbxRaporTasarim->findText(tasarim); i >= 0)
        cbxRaporTasarim->setCurrentIndex(i);
}
