-- Money and quantity columns of the documents, their movements, the account
-- movements and the wholesalers' stored invoices refuse NaN and ±Infinity:
-- one such value spoils every sum over it (a balance stays NaN for good).
-- Every double precision column of those tables gets its check
-- "ck_sonlu_<column>" once; a start that finds them all adds nothing. The
-- checks a table lacks are added in one statement, so the rows are read once.
-- Where earlier rows already hold such a value the checks are added NOT VALID:
-- every new or changed row is checked, the old ones stay until mended.

DO $$
DECLARE
  t record;
  eklenecek text[];
  gecerli text;
  denetimsiz text;
BEGIN
  FOR t IN
    SELECT c.oid AS tablo
      FROM unnest(ARRAY['stok_fis', 'fatura', 'stok_hareket', 'ckbhareket', 'fatura_vade', 'efatura']) AS ad
      JOIN pg_class c ON c.oid = to_regclass(ad)
  LOOP
    SELECT array_agg(format('ADD CONSTRAINT %I CHECK (%I NOT IN (''NaN''::float8, ''Infinity''::float8, '
                            '''-Infinity''::float8))', 'ck_sonlu_' || lower(a.attname), a.attname) ORDER BY a.attnum)
      INTO eklenecek
      FROM pg_attribute a
     WHERE a.attrelid = t.tablo AND a.attnum > 0 AND NOT a.attisdropped
       AND a.atttypid = 'double precision'::regtype
       AND NOT EXISTS (SELECT 1 FROM pg_constraint k
                        WHERE k.conrelid = t.tablo AND k.conname = 'ck_sonlu_' || lower(a.attname));
    IF eklenecek IS NULL THEN
      CONTINUE;
    END IF;
    gecerli := array_to_string(eklenecek, ', ');
    BEGIN
      EXECUTE format('ALTER TABLE %s %s', t.tablo::regclass, gecerli);
    EXCEPTION WHEN check_violation THEN
      SELECT string_agg(e || ' NOT VALID', ', ') INTO denetimsiz FROM unnest(eklenecek) AS e;
      EXECUTE format('ALTER TABLE %s %s', t.tablo::regclass, denetimsiz);
      RAISE WARNING '% tablosunda sayı olmayan ya da sonsuz tutarlar var; yeni kayıtlar denetleniyor.',
        t.tablo::regclass;
    END;
  END LOOP;
END$$
