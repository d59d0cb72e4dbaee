-- The VAT withheld on a withholding invoice (the pharmacy pays it to the
-- tax office, not to the seller). Databases made before it get the column
-- once; a start that finds it adds nothing.
ALTER TABLE FATURA ADD COLUMN IF NOT EXISTS TEVKIFAT_TUTARI DOUBLE PRECISION NOT NULL DEFAULT 0;
