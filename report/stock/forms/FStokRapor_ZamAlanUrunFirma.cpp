#include "report/stock/forms/FStokRapor_ZamAlanUrunFirma.h"

#include "ui/Norvik_cxDateEdit.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>

using namespace ApplicationConsts;

TFStokRapor_ZamAlanUrunFirma::TFStokRapor_ZamAlanUrunFirma(QWidget *aOwner) : TFStokRaporEkrani(aOwner)
{
    setWindowTitle(QStringLiteral("Zam Alan Ürün Firmalar"));
    edtBasTar = TarihKutusu(QStringLiteral("Başlangıç Tarih"), QStringLiteral("edtBasTar"));
    edtBitTar = TarihKutusu(QStringLiteral("Bitiş Tarih"), QStringLiteral("edtBitTar"));
    TarihAraligiBagla(edtBasTar, edtBitTar);
    VarsayilanTarihAraligi(edtBasTar, edtBitTar);
    cbxUrunGrubu = UrunGrubuListesi();
    cbxFirma = FirmaListesi();
    lcbFiyatDurum = Satir(QStringLiteral("Fiyat Durumu"),
                          SabitListe({QStringLiteral("Hepsi"), QStringLiteral("Zam Alanlar"), QStringLiteral("Zarar Edenler"),
                                      QStringLiteral("Zam Almayanlar"), QStringLiteral("Fiyatı Değişecekler")}, {}),
                          QStringLiteral("lcbFiyatDurum"));
    sedMinMevcut = SayiKutusu(QStringLiteral("Min. Mevcudu"), QStringLiteral("sedMinMevcut"));
    sedMaxMevcut = SayiKutusu(QStringLiteral("Max. Mevcudu"), QStringLiteral("sedMaxMevcut"));
    // The result pages: the grid shows the rows of the chosen one.
    tbSayfalar = new QTabBar(tsRaporGenel);
    tbSayfalar->setObjectName(QStringLiteral("tbSayfalar"));
    tbSayfalar->addTab(QStringLiteral("PSF Fiyat"));
    tbSayfalar->addTab(QStringLiteral("Kurum Fiyat"));
    if (auto *l = qobject_cast<QBoxLayout *>(tsRaporGenel->layout()))
        l->insertWidget(0, tbSayfalar);
    connect(tbSayfalar, &QTabBar::currentChanged, this, [this](int) { Calistir([this] { SayfaGoster(); }); });
    FDataSourceColumnsList = {{"Barkod", "Barkod"}, {"UrunAdi", "Ürün Adı"}, {"EskiFiyat", "Eski Fiyat"},
                              {"YeniFiyat", "Yeni Fiyat"}, {"FiyatTarihi", "Fiyat Tarihi"}, {"ArtisMiktari", "Artış Miktarı"},
                              {"Durum", "Durum"}, {"Firma", "Firma"}, {"UrunGrubu", "Ürün Grubu"}, {"Mevcut", "Mevcut"},
                              {"Tutar", "Kar Tutar"}};
    FDataSourceColumnsWidths = {{"Barkod", 40}, {"UrunAdi", 80}, {"FiyatTarihi", 40}, {"Firma", 40}};
    FDataSourceColumnsBolds = {{"UrunAdi", true}, {"ArtisMiktari", true}, {"Durum", true}, {"Firma", true}};
}

bool TFStokRapor_ZamAlanUrunFirma::KurumSayfasi() const
{
    return tbSayfalar->currentIndex() == 1;
}

void TFStokRapor_ZamAlanUrunFirma::SayfaGoster()
{
    const std::optional<TRaporVeriSeti> &sayfa = FSayfalar[KurumSayfasi() ? 1 : 0];
    FDataSourceColumnsList.insert(QStringLiteral("Tutar"), KurumSayfasi() ? QStringLiteral("Kurum Kar Tutar")
                                                                          : QStringLiteral("PSF Kar Tutar"));
    TRaporVeriSeti v = sayfa ? *sayfa : TRaporVeriSeti{};
    if (!sayfa && DataSourceList())
        v.Alanlar = DataSourceList()->Alanlar;
    Goster(std::move(v));
}

void TFStokRapor_ZamAlanUrunFirma::btnShowReportClick()
{
    TFStokRaporEkrani::btnShowReportClick();
    const bool kurum = KurumSayfasi();
    const TRaporSorgu q = TStokRaporService::GetZamAlanUrunListesiSorgusu(
        edtBasTar->Date(), edtBitTar->Date(), TStokRaporZamAlanFiyatDurumTipi(lcbFiyatDurum->currentIndex()),
        Secililer(cbxFirma), Secililer(cbxUrunGrubu), sedMinMevcut->text(), sedMaxMevcut->text(),
        kurum ? QStringLiteral("1") : QStringLiteral("0"));
    FSayfalar[kurum ? 1 : 0] = SorguCalistir(q.Sql, q.Params);
    SayfaGoster();
}
