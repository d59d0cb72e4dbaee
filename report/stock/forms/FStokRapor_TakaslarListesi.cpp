#include "report/stock/forms/FStokRapor_TakaslarListesi.h"

#include "report/stock/forms/StokRaporKontrolleri.h"
#include "stock/StokService.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxEntityCheckComboBox.h"

#include <QCheckBox>
#include <QFormLayout>

using namespace ApplicationConsts;
namespace K = StokRaporKontrolleri;

TFStokRapor_TakaslarListesi::TFStokRapor_TakaslarListesi(QWidget *aOwner)
    : TFStokRaporEkrani(aOwner), FStokService(std::make_unique<TStokService>())
{
    setWindowTitle(QStringLiteral("Takaslar Listesi"));
    auto *kutu = new QWidget(tsGenel);
    auto *form = new QFormLayout(kutu);
    SatirEkle(QString(), kutu);
    form->addRow(QStringLiteral("Baş. / Bit. Tarih"), K::TarihCifti(tsGenel, dtBasTar, dtBitTar));
    TarihAraligiBagla(dtBasTar, dtBitTar);
    VarsayilanTarihAraligi(dtBasTar, dtBitTar);
    lcbIslemTipi = K::EnumListesi<TStokHareketTipi>(tsGenel, QStringLiteral("lcbIslemTipi"));
    form->addRow(QStringLiteral("İşlem Tipi"), lcbIslemTipi);
    cbxUrunGrubu = K::UrunGrubuListesi(tsGenel, QStringLiteral("cbxUrunGrubu"), *FStokService);
    form->addRow(QStringLiteral("Ürün Grubu"), cbxUrunGrubu);
    lcbBaslangicEczane = AralikKutusu(arEczane, QStringLiteral("lcbBaslangicEczane"));
    lcbBitisEczane = AralikKutusu(arEczane, QStringLiteral("lcbBitisEczane"));
    auto *eczaneler = new QHBoxLayout;
    eczaneler->addWidget(lcbBaslangicEczane);
    eczaneler->addWidget(lcbBitisEczane);
    form->addRow(QStringLiteral("Baş. / Bit. Hesap Unv."), eczaneler);
    lcbSiralamaTipi = K::EnumListesi<TStokRaporTakaslarListesiSiralamaTipi>(tsGenel, QStringLiteral("lcbSiralamaTipi"));
    form->addRow(QStringLiteral("Sıralama Tipi"), lcbSiralamaTipi);
    lcbListeTipi = K::EnumListesi<TStokRaporTakaslarListesiListeTipi>(tsGenel, QStringLiteral("lcbListeTipi"));
    form->addRow(QStringLiteral("Liste Tipi"), lcbListeTipi);
    chkSeriGoster = new QCheckBox(QStringLiteral("Serileri Göster"), tsGenel);
    chkSeriGoster->setObjectName(QStringLiteral("chkSeriGoster"));
    chkSeriGoster->setChecked(true);
    form->addRow(QString(), chkSeriGoster);
    connect(lcbListeTipi, &QComboBox::currentIndexChanged, this, [this](int aIndex) {
        chkSeriGoster->setEnabled(aIndex == 0);
        chkSeriGoster->setChecked(aIndex == 0);
    });
    lcbDurum = K::EnumListesi<TDurumTipi>(tsGenel, QStringLiteral("lcbDurum"));
    form->addRow(QStringLiteral("Durum"), lcbDurum);
    chkUzlasilmisGosterme = new QCheckBox(QStringLiteral("Uzlaşılmış Takasları Gösterme"), tsGenel);
    chkUzlasilmisGosterme->setObjectName(QStringLiteral("chkUzlasilmisGosterme"));
    form->addRow(QString(), chkUzlasilmisGosterme);

    FDataSourceColumnsList = {{QStringLiteral("IslemTarih"), QStringLiteral("İşlem Tarihi")},
                              {QStringLiteral("UrunAdi"), QStringLiteral("Ürün Adı")},
                              {QStringLiteral("IslemTipi"), QStringLiteral("İşlem Tipi")},
                              {QStringLiteral("Adet"), QStringLiteral("Adet+MalFazlasi")},
                              {QStringLiteral("Fiyat"), QStringLiteral("Fiyat")},
                              {QStringLiteral("Tutar"), QStringLiteral("Tutar")},
                              {QStringLiteral("SeriNo"), QStringLiteral("Seri No")},
                              {QStringLiteral("PartiNo"), QStringLiteral("Parti No")},
                              {QStringLiteral("MiadTarih"), QStringLiteral("Miad Tarihi")},
                              {QStringLiteral("HesapUnvani"), QStringLiteral("Hesap Unvanı")}};
    FDataSourceColumnsWidths = {{QStringLiteral("IslemTarih"), 40}, {QStringLiteral("UrunAdi"), 80},
                                {QStringLiteral("IslemTipi"), 20},  {QStringLiteral("Adet"), 20},
                                {QStringLiteral("Fiyat"), 20},      {QStringLiteral("Tutar"), 20},
                                {QStringLiteral("SeriNo"), 30},     {QStringLiteral("PartiNo"), 30},
                                {QStringLiteral("MiadTarih"), 40},  {QStringLiteral("HesapUnvani"), 50}};
    for (const char *b : {"UrunAdi", "IslemTipi", "Fiyat", "Tutar"})
        FDataSourceColumnsBolds.insert(QLatin1String(b), true);
    StokIdEnAz = 1;
    BarkodAlani = QStringLiteral("HiddenBarkod");
}

TFStokRapor_TakaslarListesi::~TFStokRapor_TakaslarListesi() = default;

void TFStokRapor_TakaslarListesi::btnShowReportClick()
{
    TFStokRaporEkrani::btnShowReportClick();
    HiddenFieldsList.clear();
    VisibleFieldsList.clear();
    const bool seri = chkSeriGoster->isChecked();
    (seri ? VisibleFieldsList : HiddenFieldsList) << QStringLiteral("SeriNo") << QStringLiteral("PartiNo")
                                                  << QStringLiteral("MiadTarih");
    const TRaporSorgu s = TStokRaporService::GetTakaslarListesiSorgusu(
        dtBasTar->Date(), dtBitTar->Date(), TStokHareketTipi(lcbIslemTipi->currentIndex()), K::Secili(cbxUrunGrubu),
        lcbBaslangicEczane->currentText(), lcbBitisEczane->currentText(), TDurumTipi(lcbDurum->currentIndex()),
        TStokRaporTakaslarListesiSiralamaTipi(qMax(0, lcbSiralamaTipi->currentIndex())),
        TStokRaporTakaslarListesiListeTipi(qMax(0, lcbListeTipi->currentIndex())), seri,
        chkUzlasilmisGosterme->isChecked());
    SetDataSourceList(SorguCalistir(s.Sql, s.Params));
    LoadDataSourceListToGrid(true, &HiddenFieldsList, &VisibleFieldsList);
}
