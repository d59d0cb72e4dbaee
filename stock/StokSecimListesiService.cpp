#include "stock/StokSecimListesiService.h"

#include "stock/StokService.h"
#include "stock/StokSorgu.h"

#include <QSqlQuery>

TStokSecimListesiSorgusu TGetStokSecimListesiService::GetStokSecimListesiSorgusu(const TStokSecimListesiFiltresi &aFiltre)
{
    // The stock on hand comes from the summary (final movements only);
    // only the conditions that are set are written, so the planner sees the
    // index that serves each.
    TStokSecimListesiSorgusu q;
    q.Sql = QStringLiteral("SELECT s.ID AS \"ID\", s.BARKOD_1 AS \"BARKOD\", s.URUN_ADI AS \"URUNADI\", "
                           "coalesce(b.GIREN - b.CIKAN, 0)::double precision AS \"BAKIYE\" "
                           "FROM STOK s LEFT JOIN STOK_BAKIYE b ON b.STOK_ID = s.ID WHERE true");
    // A scanned data-matrix code becomes its product code; any other text
    // is searched as typed, blanks included.
    const QString kod = TStokService::BarkodOku(aFiltre.SearchText);
    const QString metin = kod != aFiltre.SearchText.trimmed() ? kod : aFiltre.SearchText;
    if (!metin.isEmpty()) {
        const int tip = aFiltre.SearchType >= 1 && aFiltre.SearchType <= 3 ? aFiltre.SearchType : 2;
        // upper() of the database: Turkish rules through its ICU collation.
        const QString desen = StokSorgu::LikeDeseni(metin, tip);
        QStringList kosullar{QStringLiteral("upper(s.URUN_ADI) LIKE upper(?)")};
        q.Params << desen;
        for (int i = 1; i <= 10; ++i) {
            kosullar << QStringLiteral("upper(s.BARKOD_%1) LIKE upper(?)").arg(i);
            q.Params << desen;
        }
        q.Sql += QStringLiteral(" AND (") + kosullar.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    const auto esit = [&q](const char *aKolon, const QVariant &aDeger) {
        q.Sql += QStringLiteral(" AND s.%1 = ?").arg(QLatin1String(aKolon));
        q.Params << aDeger;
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
        q.Sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM STOK_ETKEN se WHERE se.STOK_ID = s.ID "
                                "AND se.STOK_ETKEN_MADDE_ID = ?)");
        q.Params << aFiltre.EtkenMaddeId;
    }
    q.Sql += QStringLiteral(" ORDER BY s.URUN_ADI, s.ID");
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
