#include "stock/StokSecimListesiService.h"

#include "stock/StokService.h"
#include "stock/StokSorgu.h"

#include <QSqlQuery>
#include <algorithm>

namespace {

// The ten barcode alanlar joined, in the form the trigram index
// IDX_STOK_BARKODLAR_ARAMA serves; it narrows a barcode search to the rows
// whose codes hold the text somewhere, the alanlar' own test decides.
QString BarkodlarIfadesi()
{
    QStringList alanlar;
    for (int i = 1; i <= 10; ++i)
        alanlar << QStringLiteral("coalesce(s.BARKOD_%1, '')").arg(i);
    return QStringLiteral("(") + alanlar.join(QStringLiteral(" || ' ' || ")) + QLatin1Char(')');
}

} // namespace

TStokSecimListesiSorgusu TGetStokSecimListesiService::GetStokSecimListesiSorgusu(const TStokSecimListesiFiltresi &aFiltre)
{
    // The stock on hand comes from the summary (final movements only). Only
    // the conditions that are set are written, and the name and the barcodes
    // are searched in two branches, each through its own index, so that no
    // branch reads the whole table.
    const QString select = QStringLiteral(
        "SELECT s.ID AS \"ID\", s.BARKOD_1 AS \"BARKOD\", s.URUN_ADI AS \"URUNADI\", "
        "coalesce(b.GIREN - b.CIKAN, 0)::double precision AS \"BAKIYE\" "
        "FROM STOK s LEFT JOIN STOK_BAKIYE b ON b.STOK_ID = s.ID WHERE ");
    QString filtreler;
    QVariantList filtreParams;
    const auto esit = [&](const char *aKolon, const QVariant &aDeger) {
        filtreler += QStringLiteral(" AND s.%1 = ?").arg(QLatin1String(aKolon));
        filtreParams << aDeger;
    };
    if (aFiltre.Durum == QLatin1String("T") || aFiltre.Durum == QLatin1String("F"))
        esit("DURUM", aFiltre.Durum);
    if (aFiltre.ReceteTipi != 0)
        esit("RECETE_TIPI", aFiltre.ReceteTipi);
    if (aFiltre.RafId != -1)
        esit("RAFI_ID", aFiltre.RafId);
    if (aFiltre.UrunGrubuId != -1)
        esit("URUN_GRUBU_ID", aFiltre.UrunGrubuId);
    if (aFiltre.FirmaId != -1)
        esit("FIRMA_ID", aFiltre.FirmaId);
    if (aFiltre.AtcKoduId != -1)
        esit("ATC_KODU_ID", aFiltre.AtcKoduId);
    if (aFiltre.EtkenMaddeId != -1) {
        filtreler += QStringLiteral(" AND EXISTS (SELECT 1 FROM STOK_ETKEN se WHERE se.STOK_ID = s.ID "
                                    "AND se.STOK_ETKEN_MADDE_ID = ?)");
        filtreParams << aFiltre.EtkenMaddeId;
    }

    TStokSecimListesiSorgusu q;
    // A scanned data-matrix code becomes its product code; any other text
    // is searched as typed, blanks included.
    const QString kod = TStokService::BarkodOku(aFiltre.SearchText);
    const QString metin = kod != aFiltre.SearchText.trimmed() ? kod : aFiltre.SearchText;
    if (metin.isEmpty()) {
        q.Sql = select + QStringLiteral("true") + filtreler;
        q.Params = filtreParams;
    } else {
        const int tip = aFiltre.SearchType >= 1 && aFiltre.SearchType <= 3 ? aFiltre.SearchType : 2;
        const QString desen = StokSorgu::LikeDeseni(metin, tip);
        // upper() of the database: Turkish letters through its ICU collation.
        q.Sql = select + QStringLiteral("upper(s.URUN_ADI) LIKE upper(?)") + filtreler;
        // A name's beginning is a range of the name index: its rows are read
        // from there (the index holds the columns listed) and sorted, and only
        // the rows read are joined to their stock. Left to itself the planner
        // walks the list's order instead and passes over every name before
        // that range to fill the first page (37,500 of 50,000 rows for a "P").
        if (tip == 1)
            q.Sql = QStringLiteral(
                        "SELECT s.ID AS \"ID\", s.BARKOD_1 AS \"BARKOD\", s.URUN_ADI AS \"URUNADI\", "
                        "coalesce(b.GIREN - b.CIKAN, 0)::double precision AS \"BAKIYE\" "
                        "FROM (SELECT s.ID, s.BARKOD_1, s.URUN_ADI FROM STOK s WHERE upper(s.URUN_ADI) LIKE upper(?)")
                + filtreler
                + QStringLiteral(" ORDER BY s.URUN_ADI, s.ID OFFSET 0) s LEFT JOIN STOK_BAKIYE b ON b.STOK_ID = s.ID");
        q.Params << desen << filtreParams;
        // Only a text with a digit can be a barcode: without one the barcode
        // branch (which no index serves under three characters) is left out.
        // Its rows are those the name branch has not found, so the two are
        // put together without a sort to remove duplicates.
        if (std::any_of(metin.cbegin(), metin.cend(), [](QChar c) { return c.isDigit(); })) {
            // Barcodes are kept in upper case: the alanlar are compared as stored.
            QStringList alanlar;
            for (int i = 1; i <= 10; ++i)
                alanlar << QStringLiteral("s.BARKOD_%1 LIKE upper(?)").arg(i);
            q.Sql += QStringLiteral(" UNION ALL ") + select + BarkodlarIfadesi() + QStringLiteral(" LIKE upper(?) AND (")
                + alanlar.join(QStringLiteral(" OR ")) + QLatin1Char(')')
                + QStringLiteral(" AND NOT coalesce(upper(s.URUN_ADI) LIKE upper(?), false)") + filtreler;
            q.Params << StokSorgu::LikeDeseni(metin, 2);
            for (int i = 1; i <= 10; ++i)
                q.Params << desen;
            q.Params << desen << filtreParams;
        }
    }
    q.Sql += QStringLiteral(" ORDER BY 3, 1");
    return q;
}

QList<int> TGetStokSecimListesiService::GetStokSecimListesiIds(const TStokSecimListesiFiltresi &aFiltre)
{
    const TStokSecimListesiSorgusu q = GetStokSecimListesiSorgusu(aFiltre);
    QSqlQuery rows = StokSorgu::Sec(FManager, q.Sql, q.Params);
    QList<int> ids;
    while (rows.next())
        ids << rows.value(0).toInt();
    return ids;
}
