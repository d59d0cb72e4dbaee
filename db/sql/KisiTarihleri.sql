-- The days of a person (birth, wedding, special day) of accounts and patients
-- that nobody gave are NULL, not the model's empty date of 1899: a database
-- made before takes the columns' new rule and its empty dates become NULL.
DO $$
DECLARE
    t text;
    c text;
BEGIN
    FOREACH t IN ARRAY ARRAY['cari', 'hasta'] LOOP
        FOREACH c IN ARRAY ARRAY['dogum_tarihi', 'evlilik_tarihi', 'ozel_tarih'] LOOP
            IF EXISTS (SELECT 1 FROM information_schema.columns WHERE table_schema = current_schema()
                       AND table_name = t AND column_name = c AND is_nullable = 'NO') THEN
                EXECUTE format('ALTER TABLE %I ALTER COLUMN %I DROP NOT NULL, ALTER COLUMN %I DROP DEFAULT', t, c, c);
                EXECUTE format('UPDATE %I SET %I = NULL WHERE %I < DATE ''1900-01-01''', t, c, c);
            END IF;
        END LOOP;
    END LOOP;
END$$;
