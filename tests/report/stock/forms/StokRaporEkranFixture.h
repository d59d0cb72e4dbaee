#pragma once

// The stock report screens' fixture: the program's database (the screens'
// worker queries open connections of their own), plain-SQL rows, an active
// user, the shipped designs of a section, and the PDF text of a printout.

#include "data/KullaniciService.h"
#include "db/RaporTasarimService.h"
#include "report/forms/RaporPencereleri.h"
#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/PdfMetni.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/report/forms/OnizlemeTestSupport.h"
#include "tests/stock/StockFixture.h"
#include "tests/ui/UiTestSupport.h"

#include <QDirIterator>
#include <QTemporaryDir>

namespace raporfx {

struct TEkranOrtami {
    fixture::SharedDatabase db;
    stockfx::StockDb d;
    THookRegistrations pencereler;

    void Open()
    {
        db.Open();
        d.OpenOn(kalmora::test::connect(db.name, QStringLiteral("raporfx")));
        kalmora::orm::ObjectManager setup(*db.connection);
        TRol *rol = fixture::NewRol(setup, QStringLiteral("Kalfa"), QStringLiteral("00001"), 0);
        TKullanici *k = fixture::NewKullanici(setup, QStringLiteral("kalfa"), QStringLiteral("x"), rol);
        TKullaniciService service;
        TAppManager::GetInstance().SetAktifKullanici(service.GetById(k->Id()));
        pencereler = RaporPencereleri::Register();
    }
    void Close()
    {
        pencereler.Reset();
        kalmora::test::closeShownWindows();
        d.Close();
        db.Close();
    }
    // Every shipped design of the section into RAPOR_TASARIM.
    static void Tasarimlar(const QString &aBolum)
    {
        TRaporTasarimService t;
        for (const QString &store : {QStringLiteral("mxsRaporlar"), QStringLiteral("mxsDokumler")}) {
            QDirIterator it(QStringLiteral(":/db/stored/") + store);
            while (it.hasNext()) {
                const QString path = it.next();
                const QString name = it.fileName();
                if (!name.startsWith(aBolum + u'.'))
                    continue;
                QFile f(path);
                if (f.open(QIODevice::ReadOnly))
                    t.SetRaporTasarim(aBolum, name.mid(aBolum.size() + 1), f.readAll());
            }
        }
    }
    int Cari(const QString &unvan, int hesapTipi)
    {
        const int id = ++d.nextId;
        d.w->insert(QStringLiteral("CARIBASE"), {{"ID", id}, {"ROW_VERSION", 1}, {"KOD", QStringLiteral("C%1").arg(id)},
                                                  {"DURUM", "T"}});
        d.w->insert(QStringLiteral("CARI"), {{"CARI_ID", id}, {"HESAP_UNVANI", unvan}, {"HESAP_TIPI", hesapTipi}});
        return id;
    }
    int Hasta(const QString &adi, const QString &soyadi)
    {
        const int id = ++d.nextId;
        d.w->insert(QStringLiteral("CARIBASE"), {{"ID", id}, {"ROW_VERSION", 1}, {"KOD", QStringLiteral("H%1").arg(id)},
                                                  {"DURUM", "T"}});
        d.w->insert(QStringLiteral("HASTA"), {{"CARI_ID", id}, {"ADI", adi}, {"SOYADI", soyadi}});
        return id;
    }
};

// Runs aYazdir (which opens the preview) and saves its pages as a PDF; the
// PDF's text, or the preview's messages when it had no pages.
inline QString yazdirPdf(QObject *aContext, const std::function<void()> &aYazdir, QString *aHata = nullptr)
{
    QTemporaryDir dir;
    auto record = std::make_shared<kalmora::test::TInteractionRecord>();
    auto interaction = std::make_unique<kalmora::test::TDosyaSecen>(record);
    interaction->Dosya = dir.filePath(QStringLiteral("rapor.pdf"));
    Tools::TInteractionScope scope(std::move(interaction));
    QString failure;
    kalmora::test::onizlemeyiPdfKaydet(aContext, record, failure);
    aYazdir();
    if (aHata)
        *aHata = failure + record->Texts(QStringLiteral("message")).join(u'\n');
    return kalmora::test::pdfMetni(dir.filePath(QStringLiteral("rapor.pdf")), true);
}

} // namespace raporfx
