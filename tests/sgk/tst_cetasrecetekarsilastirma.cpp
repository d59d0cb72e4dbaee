// The prison's Cetas list against the pharmacy's own Cetas prescriptions.

#include "sgk/CetasReceteKarsilastirma.h"

#include <QtTest>

class TestCetasReceteKarsilastirma : public QObject {
    Q_OBJECT

private slots:
    void karsilastir()
    {
        std::vector<TRespReceteFaturaListesiItemDto> cetas(3);
        cetas[0].ReceteId = 10;
        cetas[1].ReceteId = 11;
        cetas[2].ReceteId = 0; // never at Cetas: matches nothing
        std::vector<TCetasKendiReceteSatiri> kendi(3);
        kendi[0].Recete.CetasId = 11;
        kendi[1].Recete.CetasId = 0;
        kendi[2].Recete.CetasId = 99;
        CetasReceteKarsilastirma::Karsilastir(cetas, kendi);
        QCOMPARE((std::vector<bool>{cetas[0].IsExists, cetas[1].IsExists, cetas[2].IsExists}),
                 (std::vector<bool>{false, true, false}));
        QCOMPARE((std::vector<bool>{kendi[0].IsExists, kendi[1].IsExists, kendi[2].IsExists}),
                 (std::vector<bool>{true, false, false}));

        // Compared again after the own list lost its match: marks stay.
        kendi[0].Recete.CetasId = 12;
        CetasReceteKarsilastirma::Karsilastir(cetas, kendi);
        QVERIFY(cetas[1].IsExists);
        QVERIFY(kendi[0].IsExists);

        // Nothing to compare with: nothing marked, nothing cleared.
        std::vector<TRespReceteFaturaListesiItemDto> bos;
        CetasReceteKarsilastirma::Karsilastir(bos, kendi);
        QVERIFY(kendi[0].IsExists);
        QVERIFY(!kendi[2].IsExists);
    }
};

QTEST_GUILESS_MAIN(TestCetasReceteKarsilastirma)
#include "tst_cetasrecetekarsilastirma.moc"
