/*
 * Gives stock report screens a report service of their own, range boxes fed by its pick-list
 * statements, and printing with the field lists. The statement of a box is chosen when the box is
 * made, but its cursor is opened later by the loader.
 */
#include "report/stock/forms/StokRaporEkrani.h"

#include "ui/GridRowSource.h"

TFStokRaporEkrani::TFStokRaporEkrani(QWidget *aOwner)
    : TFRepoRaporFiltre(aOwner), FStokRaporService(std::make_unique<TStokRaporService>())
{
}

TFStokRaporEkrani::~TFStokRaporEkrani() = default;

TRaporAralikKutusu *TFStokRaporEkrani::AralikKutusu(TAralik aAralik, QWidget *aParent)
{
    auto *kutu = new TRaporAralikKutusu(aParent);
    TRaporSorgu sorgu;
    QString alan;
    switch (aAralik) {
    case arUrun: sorgu = TStokRaporService::GetStokListAsCursor(); alan = QStringLiteral("UrunAdi"); break;
    case arHasta: sorgu = TStokRaporService::GetHastaListAsCursor(); alan = QStringLiteral("AdiSoyadi"); break;
    case arDepo: sorgu = TStokRaporService::GetDepoListAsCursor(); alan = QStringLiteral("HesapUnvani"); break;
    case arEczane: sorgu = TStokRaporService::GetEczaneListAsCursor(); alan = QStringLiteral("HesapUnvani"); break;
    case arKullanici: sorgu = TStokRaporService::GetKullaniciListAsCursor(); alan = QStringLiteral("Adi"); break;
    }
    // The loader holds a bare pointer to a service this screen owns, so it must not run once the
    // screen is gone. The statement is captured by value because the local variable ends with this
    // call.
    TStokRaporService *service = FStokRaporService.get();
    kutu->SetYukleyici(
        [service, sorgu]() -> std::unique_ptr<kalmora::ui::IGridRowSource> {
            return std::make_unique<kalmora::ui::TSqlCursorRowSource>(service->GetConnection(), sorgu.Sql, sorgu.Params);
        },
        alan);
    return kutu;
}

void TFStokRaporEkrani::AlanListeleriyleYazdir()
{
    // A screen that has already been queried prints the rows it has, without running the query
    // again.
    if (!DataSourceList())
        btnShowReportClick();
    Yazdir(true);
}
