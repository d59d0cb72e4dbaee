/*
 * Builds the filter panel of the user-audit report and, on demand, runs its query and fills the
 * grid. The constructor creates two dates and three multi-select lists and names the columns;
 * btnShowReportClick reads those controls again on each click, so no filter value is stored in
 * between. The controls are reached through the private Ui struct, which the constructor fills
 * before anything reads it.
 */
#include "report/account/forms/FKullaniciTakipRapor.h"

#include "common/ApplicationConsts.h"
#include "report/data/CariRaporService.h"
#include "report/stock/forms/StokRaporKontrolleri.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxEntityCheckComboBox.h"
#include "ui/providers/EntityProviders.h"

using namespace ApplicationConsts;
namespace K = StokRaporKontrolleri;

// Plain pointers, so destroying Ui deletes none of the controls; they are null until the
// constructor has set them.
struct TFKullaniciTakipRapor::Ui {
    TNorvik_cxDateEdit *dtBaslangicTarihi = nullptr;
    TNorvik_cxDateEdit *dtBitisTarihi = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxIslemYeri = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxIslemTipi = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxKullanici = nullptr;
};

TFKullaniciTakipRapor::TFKullaniciTakipRapor(QWidget *aOwner) : TFRaporEkrani(aOwner), ui(std::make_unique<Ui>())
{
    setWindowTitle(QStringLiteral("Kullanıcı Takip Raporu"));
    // The two dates are not checked against each other here.
    ui->dtBaslangicTarihi = TarihKutusu(QStringLiteral("Baş. Tarih"), QStringLiteral("dtBaslangicTarihi"));
    ui->dtBitisTarihi = TarihKutusu(QStringLiteral("Bit. Tarih"), QStringLiteral("dtBitisTarihi"));
    // One month back through today; from 31 March the start falls on the last day of February,
    // since QDate shortens a day the month lacks.
    VarsayilanDonem(ui->dtBaslangicTarihi, ui->dtBitisTarihi, vdBirAyOnce);
    // Document kinds 1 to 12 (not the carry-over), then the three actions.
    ui->cbxIslemYeri = K::EnumCheckListesi(tsGenel, QStringLiteral("cbxIslemYeri"), EnumCaptions<TStokFisTipi>().mid(0, 13), true);
    SatirEkle(QStringLiteral("İşlem Yeri"), ui->cbxIslemYeri);
    ui->cbxIslemTipi = K::EnumCheckListesi(tsGenel, QStringLiteral("cbxIslemTipi"), EnumCaptions<TLogActionType>(), true);
    SatirEkle(QStringLiteral("İşlem Tipi"), ui->cbxIslemTipi);
    ui->cbxKullanici = K::GrupListesi(tsGenel, QStringLiteral("cbxKullanici"),
                                  std::make_shared<TStokKullaniciProvider>(*StokRaporService().KullaniciService(),
                                                                           QStringLiteral("Adi")));
    SatirEkle(QStringLiteral("Kullanıcı"), ui->cbxKullanici);

    // Field name first, caption second. "IslemTarih" is also the name btnShowReportClick sorts by,
    // so the two must change together.
    FDataSourceColumnsList = {{QStringLiteral("IslemTarih"), QStringLiteral("İşlem Tarih")},
                              {QStringLiteral("FisTarih"), QStringLiteral("Fiş Tarih")},
                              {QStringLiteral("FisNo"), QStringLiteral("Fiş No")},
                              {QStringLiteral("IslemYeri"), QStringLiteral("İşlem Yeri")},
                              {QStringLiteral("KullaniciAdi"), QStringLiteral("Kullanıcı Adı")},
                              {QStringLiteral("IslemTipi"), QStringLiteral("İşlem Tipi")},
                              {QStringLiteral("CariUnvani"), QStringLiteral("Cari Ünvanı")},
                              {QStringLiteral("Aciklama"), QStringLiteral("Açıklama")},
                              {QStringLiteral("DegisenAlanlar"), QStringLiteral("Değişen Alanlar")}};
}

// Defined here because unique_ptr needs the complete Ui to delete it, and the header only declares
// it.
TFKullaniciTakipRapor::~TFKullaniciTakipRapor() = default;

// The base class's own step runs first, then the query with the current filters.
void TFKullaniciTakipRapor::btnShowReportClick()
{
    TFRaporEkrani::btnShowReportClick();
    const TRaporSorgu s = TCariRaporService::GetKullaniciTakipListesiSorgusu(
        ui->dtBaslangicTarihi->Date(), ui->dtBitisTarihi->Date(), K::Secili(ui->cbxKullanici), K::Secili(ui->cbxIslemYeri),
        K::Secili(ui->cbxIslemTipi));
    TRaporVeriSeti rows = SorguCalistir(s.Sql, s.Params);
    // Descending; rows with the same time keep the order the query gave them.
    Sirala(rows, QStringLiteral("IslemTarih"), true);
    Goster(std::move(rows));
}
