-- Indexes of the stock reports' period queries (created only when missing,
-- so the script may run again on an existing database).
-- Movements by date: the movement, sales and profitability lists read one
-- period's rows as a range.
CREATE INDEX IF NOT EXISTS IDX_STOK_HAREKET_TARIH ON STOK_HAREKET (ISLEM_TARIHI)
GO
-- Purchase-invoice lines of a product, latest first: the cost by the last
-- purchase and the average cost up to a day.
CREATE INDEX IF NOT EXISTS IDX_STOK_HAREKET_ALIS ON STOK_HAREKET (STOK_ID, ISLEM_TARIHI DESC, ID DESC)
  INCLUDE (FIYAT, KDV_ORANI, MIKTAR, MAL_FAZLASI) WHERE HAREKET_TIPI = 1 AND FIS_TIPI = 1
GO
-- Prices by type and date: the price raises of a period.
CREATE INDEX IF NOT EXISTS IDX_STOK_FIYAT_TIP_TARIH ON STOK_FIYAT (FIYAT_TIPI, ISLEM_TARIHI)
GO
-- Price rows of a product latest first, of every type: the price-raise date.
CREATE INDEX IF NOT EXISTS IDX_STOK_FIYAT_STOK_SON ON STOK_FIYAT (STOK_ID, ISLEM_TARIHI DESC, ID DESC)
GO
