#pragma once

// The invoice tests' database: the shared test database with stored
// connection settings (the services' own connections reach it), the stock
// fixture's helpers, a wholesaler card and purchases built through the
// invoice service.

#include "tests/data/KullaniciTestFixture.h"
#include "tests/stock/StockFixture.h"

#include "data/Cari.h"
#include "data/Fatura.h"
#include "data/StokHareket.h"
#include "invoice/FaturaService.h"

namespace invoicefx {

using kalmora::test::at;

struct InvoiceDb : stockfx::StockDb {
    fixture::SharedDatabase shared;
    int grup = 0;
    int n = 0;

    void OpenShared()
    {
        shared.Open();
        OpenOn(kalmora::test::connect(shared.name, QStringLiteral("invoicefx")));
        grup = Grup(QStringLiteral("İlaç"));
    }
    void CloseShared()
    {
        Close();
        shared.Close();
    }

    TCari *Depo(const QString &unvan, const QString &gln = {})
    {
        auto c = std::make_unique<TCari>();
        c->SetHesapUnvani(unvan);
        c->SetGlnNo(gln);
        c->SetKod(QStringLiteral("D%1").arg(++n));
        return &manager->Save(std::move(c));
    }
    int UrunEkle(const QString &adi = {}, const QVariantMap &extra = {})
    {
        ++n;
        return Urun(QStringLiteral("86950000%1").arg(n, 5, 10, QLatin1Char('0')),
                    adi.isEmpty() ? QStringLiteral("FATURA ÜRÜNÜ %1").arg(n) : adi, grup, extra);
    }
    // A line of a medicine at the label price with the pharmacist's margin.
    static TStokHareketiDto Satir(TStokFisTipi tip, int stokId, double miktar, double brut, double kar = 25,
                                  double kdv = 10)
    {
        TStokHareketiDto h;
        h.FisTipi = tip;
        h.HareketTipi = tip == sftAlisFaturasi ? shrtGiris : shrtCikis;
        h.StokId = stokId;
        h.StokTipi = stIlac;
        h.Miktar = miktar;
        h.BrutFiyat = brut;
        h.EczaciKari = kar;
        h.KdvOrani = kdv;
        return h;
    }
    // A stored purchase invoice of the card: one line of aMiktar packs at 100.
    TFatura *Alis(TFaturaService &s, TCariBase *cari, double miktar = 1, const QString &no = {})
    {
        s.New(sftAlisFaturasi, false);
        s.Entity()->SetCari(cari);
        s.Entity()->SetNo(no.isEmpty() ? QStringLiteral("A%1").arg(++n) : no);
        s.Entity()->SetTarih(at(2026, 3, 1, 10));
        TStokHareketiDto h = Satir(sftAlisFaturasi, UrunEkle(), miktar, 100);
        s.AddUpdateStokHareketi(h, {}, {}, {}, {}, false, 0, false);
        s.Save();
        return s.Entity();
    }
    double Sayi(const QString &sql, const QVariantList &params = {}) { return Value(sql, params).toDouble(); }
};

} // namespace invoicefx
