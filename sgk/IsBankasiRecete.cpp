#include "sgk/IsBankasiRecete.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDates.h"
#include "common/ToolsGS1.h"
#include "common/ToolsNumbers.h"
#include "common/ToolsText.h"
#include "sgk/SGKTools.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

[[noreturn]] void Bozuk(const QString &aNe)
{
    throw Exception(QStringLiteral("Reçete bilgileri okunamadı: ") + aNe);
}

QJsonValue Uye(const QJsonObject &o, const char *ad)
{
    const QJsonValue v = o.value(QLatin1String(ad));
    if (v.isUndefined())
        Bozuk(QStringLiteral("\"%1\" bilgisi yok.").arg(QLatin1String(ad)));
    return v;
}

// A number member: a JSON number, or a text in either decimal convention.
double Sayi(const QJsonObject &o, const char *ad)
{
    const QJsonValue v = Uye(o, ad);
    if (v.isDouble())
        return v.toDouble();
    if (v.isString()) {
        bool tamam = false;
        const QString t = v.toString().trimmed();
        const double d = t.toDouble(&tamam);
        return tamam ? d : Tools::myStrToFloatExt(t);
    }
    if (v.isNull())
        return 0;
    Bozuk(QStringLiteral("\"%1\" bir sayı değil.").arg(QLatin1String(ad)));
}

QString Metin(const QJsonValue &v)
{
    if (v.isDouble())
        return QString::number(v.toDouble(), 'f', 0);
    return v.toString().trimmed();
}

QDateTime Tarih(const QString &t)
{
    return QDateTime(Tools::myStrToDate(t), QTime(0, 0));
}

} // namespace

TReceteDto TIsBankasiRecete::Oku(const TSayfaGoruntusu &aDoc, int aKurumId, const TIslemNoOlustur &aIslemNoOlustur)
{
    QString ilaclar;
    if (const TSayfaOgesi *e = SGKTools::GetElementById(aDoc, QStringLiteral("hdnPrescriptionDrugs")))
        ilaclar = e->Value.trimmed();
    if (ilaclar.isEmpty() || ilaclar == QLatin1String("null"))
        throw Exception(QStringLiteral("Reçete Alınamadı. Reçete bilgileri ekrana geldikten sonra \"Kaydet\" "
                                       "butonuna basabilirsiniz."));

    TReceteDto r;
    r.ReceteAktarimTipi = raktipIsBank;
    r.ReceteAktarIslemTipi = raitRecete;
    r.HastaTipi = htipCalisan;
    r.ReceteTur = rturBeyaz;
    r.ReceteAltTuru = raltturNormal;
    r.ReceteKapsamTuru = rkt4ASigortali;
    r.Yakinlik = yknKendisi;
    r.KurumId = aKurumId;

    const auto tanim = [&](int i) { return aDoc.Tanimlar.value(i).trimmed(); };
    r.HastaIsmi = tanim(2);
    Tools::GetAdiSAdi(r.HastaIsmi, r.HastaAdi, r.HastaSoyadi);
    r.DrDiplomaNo = tanim(6);
    r.DrIsmi = tanim(7);
    Tools::GetAdiSAdi(r.DrIsmi, r.DrAdi, r.DrSoyadi);
    r.ReceteTarihi = Tarih(tanim(16));
    r.IlacVerTar = tanim(17).isEmpty() ? r.ReceteTarihi : Tarih(tanim(17));
    r.TCKimlikNo = tanim(1);

    QJsonParseError hata{};
    const QJsonDocument doc = QJsonDocument::fromJson(ilaclar.toUtf8(), &hata);
    if (hata.error != QJsonParseError::NoError || !doc.isArray())
        Bozuk(QStringLiteral("ilaç listesi beklenen biçimde değil."));
    for (const QJsonValue &v : doc.array()) {
        if (!v.isObject())
            Bozuk(QStringLiteral("ilaç listesi beklenen biçimde değil."));
        const QJsonObject o = v.toObject();
        const QString receteNo = Metin(Uye(o, "PrescriptionId"));
        r.IslemNo = receteNo.isEmpty() ? aIslemNoOlustur(QString()) : receteNo;
        const QJsonValue urun = o.value(QLatin1String("Product"));
        if (urun.isObject()) {
            const QJsonObject u = urun.toObject();
            TReceteIlacItemDto i;
            i.Fiyat = Sayi(o, "ProductPrice");
            i.Barkod = Metin(Uye(u, "Barcode"));
            i.Adi = Metin(Uye(u, "Name"));
            i.Miktar = Sayi(o, "Count");
            if (!(i.Miktar > 0))
                Bozuk(QStringLiteral("\"%1\" ilacının adedi sıfırdan büyük değil.").arg(i.Adi));
            const QJsonValue provizyon = Uye(o, "ProvisionDetailDrug");
            if (!provizyon.isObject())
                Bozuk(QStringLiteral("\"ProvisionDetailDrug\" bilgisi yok."));
            i.KurumFiyat = Sayi(provizyon.toObject(), "InstituationTotalPrice") / i.Miktar;
            i.KullanimMiktar = Tools::StringToFloat(Metin(o.value(QLatin1String("Dose"))), 0);
            i.KullanimDozu = Tools::StringToFloat(Metin(o.value(QLatin1String("Dosage"))), 0);
            i.RaporKodu.clear();
            i.Periyot = QStringLiteral("Günde");
            i.PeriyotIndex = 0;
            r.IlacItems.append(i);
        }
        for (const QJsonValue &d : o.value(QLatin1String("ItsDetails")).toArray()) {
            QString barkod, seri, parti;
            QDate miad;
            Tools::FetchBarcode(d.toObject().value(QLatin1String("QrCode")).toString(), 0, barkod, seri, parti, miad);
            if (barkod.isEmpty() || seri.isEmpty())
                continue;
            TReceteSeriNoItemDto s;
            s.Barkod = barkod;
            s.SeriNo = seri;
            s.PartiNo = parti;
            s.MiadTarihi = QDateTime(miad, QTime(0, 0));
            s.ITSBildirim = true;
            r.SeriItems.append(s);
        }
    }
    return r;
}
