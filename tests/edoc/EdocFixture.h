/*
 * Fills the shared test database with the parties an issued invoice needs and builds the service
 * under test on top of it. OpenEdoc has to run first, as it opens the database and saves the
 * patient and institution whose ids the tests use. Yeni can then be called repeatedly: its
 * services share one connection, but each has its own object manager. satirlar turns a short text
 * into invoice lines.
 */
#pragma once

// The issued-invoice tests' database: the invoice fixture's shared database
// with a patient, an institution and an account to bill, and parameters
// with e-invoicing in use.

#include "tests/invoice/InvoiceFixture.h"

#include "data/Cari.h"
#include "data/EczaneParametreleri.h"
#include "data/Hasta.h"
#include "data/Kurum.h"
#include "data/ProgramParametreleri.h"
#include "edoc/ResmiFaturaService.h"

namespace edocfx {

using kalmora::test::at;

inline std::shared_ptr<TProgramParametreleri> eBelgeParametreleri()
{
    auto p = std::make_shared<TProgramParametreleri>();
    p->EFaturaKullanimTipi = efktDigitalPlanet;
    return p;
}

struct EdocDb : invoicefx::InvoiceDb {
    int hastaId = 0;
    int kurumId = 0;

    void OpenEdoc()
    {
        OpenShared();
        auto h = std::make_unique<THasta>();
        h->SetKod(QStringLiteral("H-EDOC"));
        h->SetAdi(QStringLiteral("AYŞE"));
        h->SetSoyadi(QStringLiteral("YILMAZ"));
        hastaId = manager->Save(std::move(h)).Id();
        kurumId = Kurum(QStringLiteral("SGK İL MÜDÜRLÜĞÜ"));
    }
    int Kurum(const QString &adi)
    {
        auto k = std::make_unique<TKurum>();
        // n is shared with Hasta, so no two codes end in the same number.
        k->SetKod(QStringLiteral("K%1").arg(++n));
        k->SetAdi(adi);
        return manager->Save(std::move(k)).Id();
    }
    int Hasta(const QString &adi)
    {
        auto h = std::make_unique<THasta>();
        h->SetKod(QStringLiteral("H%1").arg(++n));
        h->SetAdi(adi);
        h->SetSoyadi(QStringLiteral("TEST"));
        return manager->Save(std::move(h)).Id();
    }
    // A service on its own object manager of the test connection.
    struct Oturum {
        // Declared before s because members are destroyed in reverse order: the service has to go
        // before the object manager it works on.
        std::unique_ptr<kalmora::orm::ObjectManager> m;
        std::unique_ptr<TResmiFaturaService> s;
    };
    Oturum Yeni(std::shared_ptr<TProgramParametreleri> p = eBelgeParametreleri())
    {
        Oturum o;
        o.m = std::make_unique<kalmora::orm::ObjectManager>(*connection);
        o.s = std::make_unique<TResmiFaturaService>(*o.m);
        o.s->SetProgramParametreleri(std::move(p));
        o.s->SetEczaneParametreleri(std::make_shared<TEczaneParametreleri>());
        return o;
    }
    int Sayac(const QString &sql, const QVariantList &params = {}) { return Value(sql, params).toInt(); }
};

// "2x59@18;1x10@0": lines of quantity, price and VAT rate.
inline QList<TResmiFaturaHareketDto> satirlar(const QString &aTanim)
{
    QList<TResmiFaturaHareketDto> r;
    for (const QString &s : aTanim.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // The example above gives two lines: SATIR 1 with quantity 2, price 59 and VAT 18, and
        // SATIR 2 with 1, 10 and 0. Both separators are required, since at(1) asserts without
        // them.
        const QStringList a = s.split(QLatin1Char('x'));
        const QStringList b = a.at(1).split(QLatin1Char('@'));
        TResmiFaturaHareketDto d;
        d.Aciklama = QStringLiteral("SATIR %1").arg(r.size() + 1);
        d.Miktar = a.at(0).toDouble();
        d.Fiyat = b.at(0).toDouble();
        d.KdvOrani = b.at(1).toDouble();
        r << d;
    }
    return r;
}

} // namespace edocfx
