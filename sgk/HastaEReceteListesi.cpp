#include "sgk/HastaEReceteListesi.h"

#include "common/ToolsDates.h"

#include <QRegularExpression>
#include <QStringList>

QList<TInfoDto> THastaEReceteListesi::Oku(const QString &aDetails)
{
    QList<TInfoDto> r;
    static const QRegularExpression satirSonu(QStringLiteral("\r\n|\n|\r"));
    for (const QString &satir : aDetails.split(satirSonu, Qt::SkipEmptyParts)) {
        if (satir.trimmed().isEmpty())
            continue;
        TInfoDto d;
        const qsizetype ayrac = satir.indexOf(u'|');
        if (ayrac < 0) {
            d.Data = satir.trimmed();
        } else {
            d.Data = satir.left(ayrac).trimmed();
            const QString tarih = satir.mid(ayrac + 1).trimmed();
            QDate t = QDate::fromString(tarih, QStringLiteral("dd.MM.yyyy"));
            if (!t.isValid() && !tarih.isEmpty()) {
                t = Tools::myStrToDate(tarih);
                if (t == Tools::EmptyDate())
                    t = QDate();
            }
            d.Tarih = t;
        }
        r.append(d);
    }
    return r;
}

QString THastaEReceteListesi::Yaz(const QList<TInfoDto> &aSatirlar)
{
    QStringList satirlar;
    for (const TInfoDto &d : aSatirlar) {
        QString v = d.Data.trimmed();
        // The separator of the stored form never comes out of a value.
        v.replace(u'|', u' ');
        v.remove(u'\r');
        v.replace(u'\n', u' ');
        satirlar.append(v + QLatin1Char('|') + (d.Tarih.isValid() ? d.Tarih.toString(QStringLiteral("dd.MM.yyyy")) : QString()));
    }
    return satirlar.join(QStringLiteral("\r\n"));
}
