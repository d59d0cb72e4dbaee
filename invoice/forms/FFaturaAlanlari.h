#pragma once

// The invoice window's line fields, shared by its two sources.

namespace FaturaAlanlari {

// The line grid's fields; the first ones shown, in this order.
enum TAlan {
    fBarkod, fUrunAdi, fMiktar, fMalFazlasi, fBrutFiyat, fDepocuFiyat, fKdvOrani, fKdvTutari, fEczaciKari,
    fIskonto1, fIskonto2, fIskonto3, fIskonto4, fTutar,
    // hidden
    fTransientId, fStokId, fFiyat, fStokTipi, fKarOrani, fKamuIndirimi,
    // the pack scanned into a line still being completed: stored with the line
    fSeriBarkod, fSeriNo, fPartiNo, fMiadTarihi,
    // shown while shelves are in use
    fStokRaf, fStokRafId,
    fAlanSayisi
};

inline constexpr const char *kAlanlar[fAlanSayisi] = {
    "Barkod", "UrunAdi", "Miktar", "MalFazlasi", "BrutFiyat", "DepocuFiyat", "KdvOrani", "KdvTutari", "EczaciKari",
    "Iskonto1", "Iskonto2", "Iskonto3", "Iskonto4", "Tutar", "TransientId", "StokId", "Fiyat", "StokTipi",
    "KarOrani", "KamuIndirimi", "SeriBarkod", "SeriNo", "PartiNo", "MiadTarihi", "StokRaf", "StokRafId"};

} // namespace FaturaAlanlari
