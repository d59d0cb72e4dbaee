/*
 * Splits a text with one data-matrix code a line into codes, finds the product behind each barcode
 * and builds the box's new text from a window's answer. No state is kept: the list methods take a
 * text and a TUrunBul lookup and return a fresh list, and a barcode without a product shows up as
 * Id 0. SecilenlerMetni makes a text of the form that OncekileriEkle and IslemSonucunuUygula can
 * take as aSecilenler.
 */
#include "sgk/KarekodHafizasi.h"

#include "common/ApplicationConsts.h"
#include "common/ToolsDates.h"
#include "common/ToolsGS1.h"
#include "data/Recete.h"
#include "data/Stok.h"
#include "prescription/ReceteService.h"
#include "stock/StokService.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// Any mix of line endings is accepted and empty lines vanish, but a line of blanks stays and is
// left to the callers.
QStringList Satirlar(const QString &aMetin)
{
    return aMetin.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts);
}

struct TParcalar {
    QString Barkod, SeriNo, PartiNo;
    QDate Miad;
};

TParcalar Ayir(const QString &aKod)
{
    TParcalar p;
    Tools::FetchBarcode(aKod.trimmed(), otipHepsi, p.Barkod, p.SeriNo, p.PartiNo, p.Miad);
    return p;
}

} // namespace

// The returned function holds a reference to aStoklar, so the service must outlive it. A blank
// barcode gives Id 0 without asking the service.
TKarekodHafizasi::TUrunBul TKarekodHafizasi::UrunBulucu(TStokService &aStoklar)
{
    return [&aStoklar](const QString &aBarkod) {
        TUrun u;
        if (aBarkod.trimmed().isEmpty())
            return u;
        if (TStok *s = aStoklar.GetByBarkodWithFirst(aBarkod)) {
            u.Id = s->Id();
            u.Adi = s->UrunAdi();
        }
        return u;
    };
}

QList<TKarekodHafizasiDto> TKarekodHafizasi::HafizaListesi(const QString &aHafiza, const TUrunBul &aUrunBul)
{
    QList<TKarekodHafizasiDto> r;
    for (const QString &satir : Satirlar(aHafiza)) {
        const QString kod = satir.trimmed();
        if (kod.isEmpty())
            continue;
        const TUrun u = aUrunBul(Ayir(kod).Barkod);
        if (u.Id <= 0)
            continue;
        // The first spelling is kept: after "ABC1" a later "abc1" is dropped.
        const bool var = std::any_of(r.cbegin(), r.cend(), [&](const TKarekodHafizasiDto &d) {
            return d.Karekod.compare(kod, Qt::CaseInsensitive) == 0;
        });
        if (!var)
            r.append(TKarekodHafizasiDto(kod, u.Adi));
    }
    return r;
}

QList<TKarekodHafizasiDto> TKarekodHafizasi::HafizaListesi(TReceteService &aReceteler, TStokService &aStoklar,
                                                           int aReceteId)
{
    if (aReceteId <= 0)
        return {};
    const TRecete *r = aReceteler.GetById(aReceteId);
    if (!r)
        return {};
    return HafizaListesi(QString::fromUtf8(r->KarekodHafizasi()), UrunBulucu(aStoklar));
}

QList<TSeriMiadDto> TKarekodHafizasi::ListelenenKarekodlar(const QString &aKutu, int aStokId, const TUrunBul &aUrunBul)
{
    QList<TSeriMiadDto> r;
    for (const QString &satir : Satirlar(aKutu)) {
        const TParcalar p = Ayir(satir);
        if (p.Barkod.isEmpty() || p.SeriNo.isEmpty() || p.PartiNo.isEmpty())
            continue;
        // A barcode without a product gives Id 0, which would equal an aStokId of 0; the second
        // test keeps such codes out.
        if (aUrunBul(p.Barkod).Id != aStokId || aStokId <= 0)
            continue;
        TSeriMiadDto d;
        d.Barkod = p.Barkod;
        d.SeriNo = p.SeriNo;
        d.PartiNo = p.PartiNo;
        d.MiadTarihi = p.Miad.isValid() ? QDateTime(p.Miad, QTime(0, 0)) : QDateTime();
        d.StokId = aStokId;
        r.append(d);
    }
    return r;
}

QString TKarekodHafizasi::Karekod(const TSeriMiadDto &aSeri)
{
    return Tools::KarekodOlustur(aSeri.Barkod, aSeri.SeriNo, aSeri.PartiNo,
                                 Tools::DateToStrKarekodFormat(aSeri.MiadTarihi.date()), QStringLiteral("-"));
}

QString TKarekodHafizasi::SecilenlerMetni(const QStringList &aKarekodlar)
{
    QString r;
    for (const QString &k : aKarekodlar)
        r += k + QStringLiteral("\r\n");
    return r;
}

// No separator is added, because SecilenlerMetni already ends its last code with CR LF.
QString TKarekodHafizasi::OncekileriEkle(const QString &aKutu, const QString &aSecilenler)
{
    return aSecilenler + aKutu;
}

QString TKarekodHafizasi::IslemSonucunuUygula(const QString &aKutu, int aStokId, const TUrunBul &aUrunBul,
                                              const QString &aSecilenler, bool aListeyeEkle)
{
    if (aListeyeEkle)
        return aKutu + QStringLiteral("\r\n") + aSecilenler;
    // The product's lines go; the returned codes take the place of the first of them.
    QStringList kalan;
    // An index into kalan, not into the box. With the lines A1, B1, A2 and product A, yer becomes
    // 0 and kalan holds B1, so the answer A3, A4 gives A3, A4, B1. When no line is the product's,
    // the codes go to the end.
    int yer = -1;
    for (const QString &satir : Satirlar(aKutu)) {
        const QString b = Ayir(satir).Barkod;
        if (!b.isEmpty() && aStokId > 0 && aUrunBul(b).Id == aStokId) {
            if (yer < 0)
                yer = kalan.size();
            continue;
        }
        kalan << satir;
    }
    const QStringList yeni = Satirlar(aSecilenler);
    if (yer < 0)
        yer = kalan.size();
    for (int i = 0; i < yeni.size(); ++i)
        kalan.insert(yer + i, yeni.at(i));
    return kalan.join(QStringLiteral("\r\n"));
}
