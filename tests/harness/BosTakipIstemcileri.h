/*
 * Lets code that needs the two tracking services run in a test without reaching either of them.
 * The first class has void calls that report through the DTO passed by reference, and it leaves
 * that DTO as it came; the second returns its results, and they are null. Neither keeps any state,
 * so calls may come in any order and number, and a derived client that records calls must hold its
 * own lists.
 */
#pragma once

// Drug- and device-tracking clients that do nothing: the drug-tracking one
// says its account is set and answers no pack, the device-tracking one
// answers every call with no record. A test's client derives from one and
// overrides only the calls it records or answers.

#include "stock/TakipIstemcileri.h"

namespace kalmora::test {

// Each method is marked override, so a changed signature in the interface stops the build here and
// doesn't leave a method that is never called.
class TBosItsIstemcisi : public IItsIslemleriService {
public:
    // True lets callers that ask this first go on to the other calls; a test of the case without
    // an account overrides it to return false.
    bool ITSKontrol() override { return true; }
    void Alis_ITSOnay(TITSIslemleriDto &) override {}
    void AlisIade_ITSOnay(TITSIslemleriDto &) override {}
    void Satis_ITSOnay(TITSIslemleriDto &) override {}
    void SatisIptal_ITSOnay(TITSIslemleriDto &) override {}
    void DevirSatis_ITSOnay(TITSIslemleriDto &) override {}
    void DevirIptal_ITSOnay(TITSIslemleriDto &) override {}
    void Deaktivasyon_ITSOnay(TITSIslemleriDto &, const QString &) override {}
    void UrunDogrulama(TITSIslemleriDto &) override {}
    void DeaktivasyonIptal_ITSOnay(TITSIslemleriDto &, const QString &) override {}
    // Succeeds silently: nothing is thrown and no session data is put into the DTO.
    void Login(TITSIslemleriDto &) override {}
};

// Code under test must cope with a null result from each of these calls, unless the derived client
// overrides the ones it reaches.
class TBosUtsIstemcisi : public IUTSService {
public:
    TResult AlmaBildirByUrunNumarasi(const QString &, const QString &, const QString &, int, const QString &) override
    {
        return nullptr;
    }
    TResult AlmaBildirByEssizKimlik(const QString &, int, const QString &) override { return nullptr; }
    TResult AlmaBildirByVermeBildirimId(const QString &, int, const QString &) override { return nullptr; }
    TResult TuketiciyeVermeBildirByUrunNumarasi(const QString &, const QDate &, const QString &, const QString &, int,
                                                const QString &, const TTuketiciBilgiDto &) override
    {
        return nullptr;
    }
    TResult TuketiciyeVermeBildirByEssizKimlik(const QString &, const QDate &, int, const QString &,
                                               const TTuketiciBilgiDto &) override
    {
        return nullptr;
    }
    TResult VermeBildirByUrunNumarasi(const QString &, const QString &, const QString &, const QString &,
                                      const QString &, int, const QString &, const QDate &) override
    {
        return nullptr;
    }
    TResult VermeBildirByEssizKimlik(const QString &, const QString &, const QString &, int) override { return nullptr; }
    TResult TuketicidenIadeAlmaBildirByUrunNumarasi(const QString &, const QString &, int) override { return nullptr; }
    TResult TuketicidenIadeAlmaBildirByEssizKimlik(const QString &, int) override { return nullptr; }
    TResult TuketicidenIadeAlmaBildirByBildirimId(const QString &, int) override { return nullptr; }
    TResult IptalBildirByUrl(const QString &, const QString &) override { return nullptr; }
    TResult AlmakIstemiyorum(const QString &) override { return nullptr; }
    // Null here means no report at all, which is different from a report with an empty list; a
    // test that needs the latter has to return an object of its own.
    std::unique_ptr<TAlimBekleyenRaporDto> AlmaBekleyenUrunler(const QString &, int) override { return nullptr; }
    std::unique_ptr<TAskidakiUrunlerRaporDto> AskidakiUrunler(const QString &, const QString &, const QString &,
                                                              const QString &, int) override
    {
        return nullptr;
    }
    std::unique_ptr<TTekilUrunResultDto> TekilUrunSorgula(const QString &, const QString &, const QString &) override
    {
        return nullptr;
    }
};

} // namespace kalmora::test
