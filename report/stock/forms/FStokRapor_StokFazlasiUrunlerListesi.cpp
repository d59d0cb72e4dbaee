#include "report/stock/forms/FStokRapor_StokFazlasiUrunlerListesi.h"

#include "report/stock/forms/StokRaporKontrolleri.h"
#include "stock/StokService.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxEntityCheckComboBox.h"

#include <QFormLayout>

using namespace ApplicationConsts;
namespace K = StokRaporKontrolleri;

TFStokRapor_StokFazlasiUrunlerListesi::TFStokRapor_StokFazlasiUrunlerListesi(QWidget *aOwner)
    : TFStokRaporEkrani(aOwner), FStokService(std::make_unique<TStokService>())
{
    setWindowTitle(QStringLiteral("Stok Fazlası Ürünler Listesi"));
    auto *kutu = new QWidget(tsGenel);
    auto *form = new QFormLayout(kutu);
    SatirEkle(QString(), kutu);
    lcbBaslangicStok = AralikKutusu(arUrun, QStringLiteral("lcbBaslangicStok"));
    lcbBitisStok = AralikKutusu(arUrun, QStringLiteral("lcbBitisStok"));
    auto *urunler = new QHBoxLayout;
    urunler->addWidget(lcbBaslangicStok);
    urunler->addWidget(lcbBitisStok);
    form->addRow(QStringLiteral("Baş. / Bit. Stok"), urunler);
    form->addRow(QStringLiteral("Başlangıç / Bitiş Tarih"), K::TarihCifti(tsGenel, dtBasTar, dtBitTar));
    TarihAraligiBagla(dtBasTar, dtBitTar);
    VarsayilanTarihAraligi(dtBasTar, dtBitTar);
    cbxUrunGrubu = K::UrunGrubuListesi(tsGenel, QStringLiteral("cbxUrunGrubu"), *FStokService);
    form->addRow(QStringLiteral("Ürün Grubu"), cbxUrunGrubu);
    lcbDurum = K::EnumListesi<TDurumTipi>(tsGenel, QStringLiteral("lcbDurum"));
    form->addRow(QStringLiteral("Durum"), lcbDurum);
    cbxFirma = K::FirmaListesi(tsGenel, QStringLiteral("cbxFirma"), *FStokService);
    form->addRow(QStringLiteral("Firma"), cbxFirma);
    edtKontrolGunSayisi = K::SayiKutusu(tsGenel, QStringLiteral("edtKontrolGunSayisi"), 30);
    form->addRow(QStringLiteral("Kontrol Gün Sayısı"), edtKontrolGunSayisi);

    FDataSourceColumnsList = {{QStringLiteral("UrunAdi"), QStringLiteral("Ürün Adı")},
                              {QStringLiteral("Barkod"), QStringLiteral("Barkod")},
                              {QStringLiteral("Hesaplanan"), QStringLiteral("Hesaplanan")},
                              {QStringLiteral("Mevcut"), QStringLiteral("Mevcut")},
                              {QStringLiteral("Fazlalik"), QStringLiteral("Fazlalık")}};
    FDataSourceColumnsWidths = {{QStringLiteral("UrunAdi"), 80}, {QStringLiteral("Barkod"), 50},
                                {QStringLiteral("Hesaplanan"), 20}, {QStringLiteral("Mevcut"), 20},
                                {QStringLiteral("Fazlalik"), 20}};
    FDataSourceColumnsBolds = {{QStringLiteral("UrunAdi"), true}, {QStringLiteral("Fazlalik"), true}};
    StokIdEnAz = 1;
}

TFStokRapor_StokFazlasiUrunlerListesi::~TFStokRapor_StokFazlasiUrunlerListesi() = default;

QString TFStokRapor_StokFazlasiUrunlerListesi::TarihArasiGunSayisi() const
{
    const QDateTime bas(dtBasTar->Date(), QTime(0, 0));
    const QDateTime bit(dtBitTar->Date(), QTime(0, 0));
    return QString::number(qAbs(bas.msecsTo(bit)) / 86400000);
}

void TFStokRapor_StokFazlasiUrunlerListesi::btnShowReportClick()
{
    TFStokRaporEkrani::btnShowReportClick();
    const int durum = lcbDurum->currentIndex() == 0 ? 0 : lcbDurum->currentIndex() == 1 ? 1 : 2;
    const TRaporSorgu s = TStokRaporService::GetStokFazlasiUrunlerListesiSorgusu(
        dtBasTar->Date(), dtBitTar->Date(), lcbBaslangicStok->currentText(), lcbBitisStok->currentText(),
        TDurumTipi(durum), K::Secili(cbxFirma), K::Secili(cbxUrunGrubu), TarihArasiGunSayisi(),
        QString::number(edtKontrolGunSayisi->value()));
    SetDataSourceList(SorguCalistir(s.Sql, s.Params));
    LoadDataSourceListToGrid(false);
}
