#pragma once

// A shipped design against the datasets a screen handed to its preview: the
// datasets and fields the design names, what of them the datasets lack, and
// the preview's datasets taken as it shows.

#include "report/ReportExport.h"
#include "report/ReportJob.h"
#include "report/forms/FRaporOnizleme.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/ui/UiTestSupport.h"

#include <QAction>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <QTimer>
#include <QXmlStreamReader>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>

namespace kalmora::test {

// The datasets and fields a design names: "{Veri Kümesi.Alan}" in its texts
// and conditions, and its bands' datasets (field name empty).
inline QList<std::pair<QString, QString>> tasarimAlanlari(const QByteArray &aXml)
{
    static const QRegularExpression atif(QStringLiteral("\\{([^{}]+)\\}"));
    std::set<std::pair<QString, QString>> alanlar;
    const auto tara = [&](const QString &aMetin) {
        for (auto it = atif.globalMatch(aMetin); it.hasNext();) {
            const QString ad = it.next().captured(1).trimmed();
            const qsizetype nokta = ad.lastIndexOf(u'.');
            if (nokta > 0)
                alanlar.insert({ad.left(nokta).trimmed(), ad.mid(nokta + 1).trimmed()});
        }
    };
    QXmlStreamReader xml(aXml);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            for (const QXmlStreamAttribute &a : xml.attributes()) {
                if (a.name() == QLatin1String("dataset") && !a.value().isEmpty())
                    alanlar.insert({a.value().toString(), QString()});
                else
                    tara(a.value().toString());
            }
        } else if (xml.isCharacters()) {
            tara(xml.text().toString());
        }
    }
    return {alanlar.begin(), alanlar.end()};
}

// What the design names and the datasets lack, one line each.
inline QStringList eksikler(const QList<std::pair<QString, QString>> &aAlanlar, const QList<TRaporVeriSeti> &aSets,
                            const QStringList &aAdlar)
{
    QStringList eksik;
    for (const auto &[kume, alan] : aAlanlar) {
        const TRaporVeriSeti *set = nullptr;
        for (int i = 0; i < aSets.size() && !set; ++i)
            if (aAdlar.value(i).compare(kume, Qt::CaseInsensitive) == 0)
                set = &aSets.at(i);
        if (!set) {
            eksik << QStringLiteral("veri kümesi yok: '%1'").arg(kume);
            continue;
        }
        if (alan.isEmpty())
            continue;
        const bool var = std::any_of(set->Alanlar.begin(), set->Alanlar.end(), [&](const TRaporVeriAlani &f) {
            return f.Adi.compare(alan, Qt::CaseInsensitive) == 0;
        });
        if (!var)
            eksik << QStringLiteral("'%1' veri kümesinde '%2' alanı yok").arg(kume, alan);
    }
    return eksik;
}

// What a preview was shown with.
struct TOnizlemeVerisi {
    bool Goruldu = false;
    QString TasarimAdi;
    QList<TRaporVeriSeti> Sets;
    QStringList Adlar;
};

// Once a preview shows (a modal run started after this call): its datasets,
// their names and its design's name into aVeri, then "Kapat".
inline void onizlemeVerisiniAl(QObject *aContext, TOnizlemeVerisi &aVeri)
{
    auto al = std::make_shared<std::function<void()>>();
    QPointer<QObject> bekleyen(aContext);
    *al = [&aVeri, al, bekleyen] {
        TFRaporOnizleme *onizleme = acikPencere<TFRaporOnizleme>();
        if (!onizleme) {
            if (bekleyen)
                QTimer::singleShot(10, bekleyen, *al);
            return;
        }
        aVeri.Goruldu = true;
        aVeri.TasarimAdi = onizleme->property("RaporTasarimAdi").toString();
        aVeri.Sets = onizleme->Datasets();
        aVeri.Adlar = onizleme->DatasetUserNames();
        onizleme->findChild<QAction *>(QStringLiteral("btnKapat"))->trigger();
    };
    QTimer::singleShot(0, aContext, *al);
}

// What the program said while printing (progress left out), for a failure's text.
inline QString soylenenler(const TRecordedInteraction &aKayit)
{
    QStringList s;
    for (const auto &e : aKayit.Record->Entries)
        if (e.Kind != QLatin1String("progress"))
            s << e.Kind + u' ' + e.Title + u'|' + e.Text;
    return s.join(u'\n');
}

// The print said no "Hata|", showed the design aTasarim and handed over every
// dataset and field the design names.
inline void onizlemeyiDenetle(const TRecordedInteraction &aKayit, const TOnizlemeVerisi &aOnizleme,
                              const QByteArray &aXml, const QString &aTasarim)
{
    const QStringList hatalar = aKayit.Record->Texts(QStringLiteral("message")).filter(QStringLiteral("Hata|"));
    QVERIFY2(hatalar.isEmpty(), qPrintable(hatalar.join(u'\n')));
    QCOMPARE(aOnizleme.TasarimAdi, aTasarim);
    const QStringList eksik = eksikler(tasarimAlanlari(aXml), aOnizleme.Sets, aOnizleme.Adlar);
    QVERIFY2(eksik.isEmpty(), qPrintable(eksik.join(u'\n')));
}

// The design prepared over the preview's datasets.
inline TPreparedReport onizlemeRaporu(const TOnizlemeVerisi &aOnizleme, const QByteArray &aXml)
{
    TReportJob job;
    job.SetReportDatasets(aOnizleme.Sets, aOnizleme.Adlar);
    job.LoadDesign(aXml);
    return job.Prepare();
}

// The size of the PDF a prepared report writes.
inline qint64 pdfBoyutu(const TPreparedReport &aRapor)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
    ReportExport::Pdf(aRapor, pdf);
    return QFileInfo(pdf).size();
}

} // namespace kalmora::test
