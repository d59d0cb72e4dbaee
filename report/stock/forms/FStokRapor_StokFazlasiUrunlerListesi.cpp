/*
 * Gathers a period, a product range and a number of control days, and shows the products the
 * surplus query returns. The constructor lays the filters out in a form of its own and fills the
 * group and company lists through FStokService. btnShowReportClick passes the filters on, along
 * with the length of the period as computed by TarihArasiGunSayisi. The surplus itself is not
 * calculated here; the grid shows the result fields as they come.
 */
#include "report/stock/forms/FStokRapor_StokFazlasiUrunlerListesi.h"

#include "report/stock/forms/StokRaporKontrolleri.h"
#include "stock/StokService.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxEntityCheckComboBox.h"

#include <QFormLayout>

using namespace ApplicationConsts;
namespace K = StokRaporKontrolleri;

// Non-owning pointers, null until the constructor assigns them.
struct TFStokRapor_StokFazlasiUrunlerListesi::Ui {
    TRaporAralikKutusu *lcbBaslangicStok = nullptr;
    TRaporAralikKutusu *lcbBitisStok = nullptr;
    TNorvik_cxDateEdit *dtBasTar = nullptr;
    TNorvik_cxDateEdit *dtBitTar = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxUrunGrubu = nullptr;
    QComboBox *lcbDurum = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxFirma = nullptr;
    QSpinBox *edtKontrolGunSayisi = nullptr;
};

TFStokRapor_StokFazlasiUrunlerListesi::TFStokRapor_StokFazlasiUrunlerListesi(QWidget *aOwner)
    : TFStokRaporEkrani(aOwner), FStokService(std::make_unique<TStokService>()), ui(std::make_unique<Ui>())
{
    setWindowTitle(QStringLiteral("Stok Fazlası Ürünler Listesi"));
    // One container is added to the base screen as a single row, and the filters are arranged
    // inside it. This allows two boxes side by side in one row.
    auto *kutu = new QWidget(tsGenel);
    auto *form = new QFormLayout(kutu);
    SatirEkle(QString(), kutu);
    ui->lcbBaslangicStok = AralikKutusu(arUrun, QStringLiteral("lcbBaslangicStok"));
    ui->lcbBitisStok = AralikKutusu(arUrun, QStringLiteral("lcbBitisStok"));
    auto *urunler = new QHBoxLayout;
    urunler->addWidget(ui->lcbBaslangicStok);
    urunler->addWidget(ui->lcbBitisStok);
    form->addRow(QStringLiteral("Baş. / Bit. Stok"), urunler);
    // TarihCifti creates both date boxes and stores them through the two pointers. The next two
    // calls use those pointers, so they must come after it.
    form->addRow(QStringLiteral("Başlangıç / Bitiş Tarih"), K::TarihCifti(tsGenel, ui->dtBasTar, ui->dtBitTar));
    TarihAraligiBagla(ui->dtBasTar, ui->dtBitTar);
    VarsayilanTarihAraligi(ui->dtBasTar, ui->dtBitTar);
    // Needs the stock service, which the initializer list has already created.
    ui->cbxUrunGrubu = K::UrunGrubuListesi(tsGenel, QStringLiteral("cbxUrunGrubu"), *FStokService);
    form->addRow(QStringLiteral("Ürün Grubu"), ui->cbxUrunGrubu);
    ui->lcbDurum = K::EnumListesi<TDurumTipi>(tsGenel, QStringLiteral("lcbDurum"));
    form->addRow(QStringLiteral("Durum"), ui->lcbDurum);
    ui->cbxFirma = K::FirmaListesi(tsGenel, QStringLiteral("cbxFirma"), *FStokService);
    form->addRow(QStringLiteral("Firma"), ui->cbxFirma);
    ui->edtKontrolGunSayisi = K::SayiKutusu(tsGenel, QStringLiteral("edtKontrolGunSayisi"), 30);
    form->addRow(QStringLiteral("Kontrol Gün Sayısı"), ui->edtKontrolGunSayisi);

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

// Both unique_ptr members point to types the header only declares, so the destructor has to be
// generated here, where they are complete.
TFStokRapor_StokFazlasiUrunlerListesi::~TFStokRapor_StokFazlasiUrunlerListesi() = default;

QString TFStokRapor_StokFazlasiUrunlerListesi::TarihArasiGunSayisi() const
{
    // Both dates are taken at midnight, so no time of day enters the difference.
    const QDateTime bas(ui->dtBasTar->Date(), QTime(0, 0));
    const QDateTime bit(ui->dtBitTar->Date(), QTime(0, 0));
    // A day has 86,400,000 milliseconds. From 10 to 15 January the difference is 432,000,000,
    // which gives "5"; the end day is not counted as an extra one. Equal dates give "0", and qAbs
    // makes swapped dates give the same result.
    return QString::number(qAbs(bas.msecsTo(bit)) / 86400000);
}

void TFStokRapor_StokFazlasiUrunlerListesi::btnShowReportClick()
{
    TFStokRaporEkrani::btnShowReportClick();
    // Indexes 0 and 1 are kept and anything else becomes 2, including the -1 of a list without a
    // selection.
    const int durum = ui->lcbDurum->currentIndex() == 0 ? 0 : ui->lcbDurum->currentIndex() == 1 ? 1 : 2;
    const TRaporSorgu s = TStokRaporService::GetStokFazlasiUrunlerListesiSorgusu(
        ui->dtBasTar->Date(), ui->dtBitTar->Date(), ui->lcbBaslangicStok->currentText(), ui->lcbBitisStok->currentText(),
        TDurumTipi(durum), K::Secili(ui->cbxFirma), K::Secili(ui->cbxUrunGrubu), TarihArasiGunSayisi(),
        QString::number(ui->edtKontrolGunSayisi->value()));
    // The data must be set first, because the next call loads the grid from it. No field lists are
    // passed, since this report has no columns that come and go.
    SetDataSourceList(SorguCalistir(s.Sql, s.Params));
    LoadDataSourceListToGrid(false);
}
