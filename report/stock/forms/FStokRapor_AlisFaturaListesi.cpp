#include "report/stock/forms/FStokRapor_AlisFaturaListesi.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "report/stock/forms/StokRaporKontrolleri.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxPopupMenu.h"

#include <QAction>
#include <QFormLayout>
#include <QLocale>
#include <QToolBar>
#include <QToolButton>

using namespace ApplicationConsts;
namespace K = StokRaporKontrolleri;

struct TFStokRapor_AlisFaturaListesi::Ui {
    TRaporAralikKutusu *lcbBaslangicDepo = nullptr;
    TRaporAralikKutusu *lcbBitisDepo = nullptr;
    TNorvik_cxDateEdit *dtBasTar = nullptr;
    TNorvik_cxDateEdit *dtBitTar = nullptr;
    QComboBox *lcbDurum = nullptr;
    QComboBox *lcbListeTipi = nullptr;
};

TFStokRapor_AlisFaturaListesi::TFStokRapor_AlisFaturaListesi(QWidget *aOwner) : TFStokRaporEkrani(aOwner),
      ui(std::make_unique<Ui>())
{
    setWindowTitle(QStringLiteral("Alış Fatura Listesi"));
    auto *kutu = new QWidget(tsGenel);
    auto *form = new QFormLayout(kutu);
    SatirEkle(QString(), kutu);
    ui->lcbBaslangicDepo = AralikKutusu(arDepo, QStringLiteral("lcbBaslangicDepo"));
    ui->lcbBitisDepo = AralikKutusu(arDepo, QStringLiteral("lcbBitisDepo"));
    auto *depolar = new QHBoxLayout;
    depolar->addWidget(ui->lcbBaslangicDepo);
    depolar->addWidget(ui->lcbBitisDepo);
    form->addRow(QStringLiteral("Baş. / Bit. Depo Adı"), depolar);
    form->addRow(QStringLiteral("Baş. / Bit. Tarih"), K::TarihCifti(tsGenel, ui->dtBasTar, ui->dtBitTar));
    TarihAraligiBagla(ui->dtBasTar, ui->dtBitTar);
    VarsayilanTarihAraligi(ui->dtBasTar, ui->dtBitTar);
    ui->lcbDurum = K::EnumListesi<TDurumTipi>(tsGenel, QStringLiteral("lcbDurum"));
    form->addRow(QStringLiteral("Durum"), ui->lcbDurum);
    ui->lcbListeTipi = K::EnumListesi<TStokRaporAlisFaturaListeTipi>(tsGenel, QStringLiteral("lcbListeTipi"));
    form->addRow(QStringLiteral("Liste Tipi"), ui->lcbListeTipi);
    connect(ui->lcbListeTipi, &QComboBox::currentIndexChanged, this, [this] { ListeTipiTasarimi(); });

    FDataSourceColumnsList = {{QStringLiteral("DepoUnvani"), QStringLiteral("Depo Ünvanı")},
                              {QStringLiteral("FaturaTarih"), QStringLiteral("Fatura Tarih")},
                              {QStringLiteral("FaturaNo"), QStringLiteral("Fatura No")},
                              {QStringLiteral("IskontoToplam"), QStringLiteral("İskonto Toplam")},
                              {QStringLiteral("KdvToplam"), QStringLiteral("Kdv Toplam")},
                              {QStringLiteral("AlisTutari"), QStringLiteral("Alış Tutarı")},
                              {QStringLiteral("SatisTutari"), QStringLiteral("Satış Tutarı")}};
    FDataSourceColumnsWidths = {{QStringLiteral("DepoUnvani"), 50}, {QStringLiteral("FaturaTarih"), 50},
                                {QStringLiteral("FaturaNo"), 20},   {QStringLiteral("IskontoToplam"), 20},
                                {QStringLiteral("KdvToplam"), 20},  {QStringLiteral("AlisTutari"), 20},
                                {QStringLiteral("SatisTutari"), 20}};
    for (const char *b : {"DepoUnvani", "FaturaTarih", "AlisTutari", "SatisTutari"})
        FDataSourceColumnsBolds.insert(QLatin1String(b), true);
    StokMevcuduGosterilsin = false;
    lblStokMevcudu->hide();
    // The grid's pop-up and "Detay" are the account menu (group 2).
    MasterGrid->PopupMenu = popCari;
    if (auto *detay = findChild<QToolButton *>(QStringLiteral("btnDetay")))
        detay->setMenu(popCari);
    connect(popCari, &QMenu::aboutToShow, this, [this] {
        if (popCari->BeforePopup)
            popCari->BeforePopup(popCari);
    });
    popCari->BeforePopup = [this](QObject *) {
        const bool var = CariBaglaminiYayinla(2);
        for (QAction *a : popCari->actions())
            if (!a->isSeparator())
                a->setEnabled(var);
        return true;
    };
    // "Yazdır" keeps the list type's design after printing.
    if (QAction *yazdir = findChild<QAction *>(QStringLiteral("btnYazdir"))) {
        yazdir->disconnect(this);
        connect(yazdir, &QAction::triggered, this, [this] {
            try {
                YazdirVeTasarimiKoru();
            } catch (const Exception &e) {
                Tools::MessageDialog(QStringLiteral("Hata"), e.Message());
            }
        });
    }
}

TFStokRapor_AlisFaturaListesi::~TFStokRapor_AlisFaturaListesi() = default;

void TFStokRapor_AlisFaturaListesi::showEvent(QShowEvent *aEvent)
{
    TFStokRaporEkrani::showEvent(aEvent);
    if (!FIlk)
        return;
    FIlk = false;
    // The VAT columns' captions from the pharmacy's rates.
    if (const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri()) {
        const double oranlar[] = {p->Kdv1, p->Kdv2, p->Kdv3, p->Kdv4};
        for (int n = 1; n <= 4; ++n) {
            const QString metin = QString::number(oranlar[n - 1], 'g', QLocale::FloatingPointShortest);
            if (metin == QStringLiteral("0"))
                continue;
            FDataSourceColumnsList.insert(QStringLiteral("Kdv%1Tutari").arg(n), QStringLiteral("Kdv Tutarı %") + metin);
            FDataSourceColumnsList.insert(QStringLiteral("Kdv%1Matrahi").arg(n), QStringLiteral("Kdv Matrahı %") + metin);
            FDataSourceColumnsWidths.insert(QStringLiteral("Kdv%1Tutari").arg(n), 20);
            FDataSourceColumnsWidths.insert(QStringLiteral("Kdv%1Matrahi").arg(n), 20);
        }
    }
    ListeTipiTasarimi();
}

void TFStokRapor_AlisFaturaListesi::ListeTipiTasarimi()
{
    const QString ad = ui->lcbListeTipi->currentIndex() == 1 ? QStringLiteral("Tek Kalem Liste") : QStringLiteral("Detay Liste");
    const int i = cbxRaporTasarim->findText(ad, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (i >= 0)
        cbxRaporTasarim->setCurrentIndex(i);
}

void TFStokRapor_AlisFaturaListesi::btnShowReportClick()
{
    TFStokRaporEkrani::btnShowReportClick();
    const int durum = ui->lcbDurum->currentIndex() == 0 ? 0 : ui->lcbDurum->currentIndex() == 1 ? 1 : 2;
    const TRaporSorgu s = TStokRaporService::GetAlisFaturaListesiSorgusu(
        ui->dtBasTar->Date(), ui->dtBitTar->Date(), ui->lcbBaslangicDepo->currentText(), ui->lcbBitisDepo->currentText(),
        TDurumTipi(durum), ui->lcbListeTipi->currentIndex() == 1 ? srafltNormal : srafltDetay);
    SetDataSourceList(SorguCalistir(s.Sql, s.Params));
    LoadDataSourceListToGrid(true);
}

void TFStokRapor_AlisFaturaListesi::YazdirVeTasarimiKoru()
{
    Yazdir();
    ListeTipiTasarimi();
}
