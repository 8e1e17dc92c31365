-- The register on SQLite (the embedded default for one workstation).
-- Every column but srno holds text: the screens write every value as text, sometimes empty.
-- srno is assigned by the database and keeps counting after deletes; gamasewa_wasama,
-- land_report and member_report receive their srno from the screens. The scratch tables land_report
-- and member_report also number their rows (line_no) in the order of the list being printed.

CREATE TABLE landowner (
  srno INTEGER PRIMARY KEY AUTOINCREMENT,
  id VARCHAR(255),
  house_no VARCHAR(255),
  land_owner_name VARCHAR(255),
  ad1 VARCHAR(255),
  ad2 VARCHAR(255),
  ad3 VARCHAR(255),
  ad4 VARCHAR(255),
  samajika_qty VARCHAR(255),
  job VARCHAR(255),
  amoun VARCHAR(255),
  chak VARCHAR(255),
  gamiya VARCHAR(255),
  gama VARCHAR(255),
  username VARCHAR(255),
  date VARCHAR(255),
  time VARCHAR(255)
);
CREATE TABLE land (
  srno INTEGER PRIMARY KEY AUTOINCREMENT,
  id VARCHAR(255),
  guhasth VARCHAR(255),
  labn_owner_srno VARCHAR(255),
  balapa_no1 VARCHAR(255),
  balapa_no VARCHAR(255),
  addre VARCHAR(255),
  loan_sbawaya VARCHAR(255),
  katti VARCHAR(255),
  akkara1 VARCHAR(255),
  akkara VARCHAR(255),
  rut VARCHAR(255),
  parchase VARCHAR(255),
  aythiye_sbawaya VARCHAR(255),
  wewe_name VARCHAR(255),
  othe_land VARCHAR(255),
  pewarima VARCHAR(255),
  chack1 VARCHAR(255),
  chack VARCHAR(255),
  land_data VARCHAR(255),
  akkara_only VARCHAR(255),
  kottashaya VARCHAR(255),
  gama VARCHAR(255),
  p_name VARCHAR(255),
  p_naya VARCHAR(255),
  username VARCHAR(255),
  date VARCHAR(255),
  time VARCHAR(255)
);
CREATE TABLE hathara_maym (
  srno INTEGER PRIMARY KEY AUTOINCREMENT,
  landsrno VARCHAR(255),
  landno1 VARCHAR(255),
  landno VARCHAR(255),
  dakuna VARCHAR(255),
  uthuru VARCHAR(255),
  batahira VARCHAR(255),
  naganahira VARCHAR(255)
);
CREATE TABLE land_pera (
  srno INTEGER PRIMARY KEY AUTOINCREMENT,
  land_srno VARCHAR(255),
  id VARCHAR(255),
  guhasth VARCHAR(255),
  labn_owner_srno VARCHAR(255),
  balapa_no1 VARCHAR(255),
  balapa_no VARCHAR(255),
  addre VARCHAR(255),
  loan_sbawaya VARCHAR(255),
  kattti VARCHAR(255),
  akkara1 VARCHAR(255),
  akkara VARCHAR(255),
  rut VARCHAR(255),
  parchase VARCHAR(255),
  aythiye_sbawaya VARCHAR(255),
  akkara_only VARCHAR(255),
  wewe_name VARCHAR(255),
  othe_land VARCHAR(255),
  chack1 VARCHAR(255),
  pewarima VARCHAR(255),
  chack VARCHAR(255),
  land_data VARCHAR(255),
  kottashaya VARCHAR(255),
  gama VARCHAR(255),
  p_name VARCHAR(255),
  p_naya VARCHAR(255)
);
CREATE TABLE land_pewarima (
  srno INTEGER PRIMARY KEY AUTOINCREMENT,
  land_srno VARCHAR(255),
  land_no1 VARCHAR(255),
  land_no VARCHAR(255),
  land_behera_wargaya VARCHAR(255),
  land_hethuwa VARCHAR(255),
  land_a VARCHAR(255),
  land_r VARCHAR(255),
  land_p VARCHAR(255),
  land_no_2 VARCHAR(255),
  land_no_2_1 VARCHAR(255)
);
CREATE TABLE pasuhimikam (
  srno INTEGER PRIMARY KEY AUTOINCREMENT,
  landowner_srno VARCHAR(255),
  id VARCHAR(255),
  newcus_srno VARCHAR(255),
  land_srno VARCHAR(255),
  land_wargaya VARCHAR(255),
  pasuaythiya VARCHAR(255),
  nadakam VARCHAR(255),
  landno VARCHAR(255)
);
CREATE TABLE nadayo (
  srno INTEGER PRIMARY KEY AUTOINCREMENT,
  nathisambandaya VARCHAR(255)
);
CREATE TABLE gamasewa_wasama (
  srno INTEGER,
  gama_wasama VARCHAR(255),
  gsrno VARCHAR(255),
  gama VARCHAR(255),
  username VARCHAR(255),
  date VARCHAR(255),
  time VARCHAR(255)
);
CREATE TABLE user_loging (
  srno INTEGER PRIMARY KEY AUTOINCREMENT,
  username VARCHAR(255) COLLATE NOCASE,
  password1 VARCHAR(255),
  password2 VARCHAR(255),
  name VARCHAR(255),
  chack VARCHAR(255)
);
CREATE TABLE awasara (
  srno INTEGER PRIMARY KEY AUTOINCREMENT,
  user_srno VARCHAR(255),
  username VARCHAR(255),
  a1 VARCHAR(255),
  a2 VARCHAR(255),
  a3 VARCHAR(255),
  a4 VARCHAR(255),
  a5 VARCHAR(255),
  a6 VARCHAR(255),
  a7 VARCHAR(255),
  a8 VARCHAR(255),
  a9 VARCHAR(255),
  a10 VARCHAR(255),
  a11 VARCHAR(255)
);
CREATE TABLE detels (
  srno INTEGER PRIMARY KEY AUTOINCREMENT,
  codeno VARCHAR(255),
  name VARCHAR(255),
  ad1 VARCHAR(255),
  ad2 VARCHAR(255),
  ad3 VARCHAR(255),
  ad4 VARCHAR(255),
  teno VARCHAR(255),
  faxno VARCHAR(255),
  emailno VARCHAR(255),
  web VARCHAR(255),
  date VARCHAR(255)
);
CREATE TABLE backup_settind (
  srno INTEGER PRIMARY KEY AUTOINCREMENT,
  back1 VARCHAR(255),
  back2 VARCHAR(255),
  auto_aw VARCHAR(255),
  auto_time VARCHAR(255),
  Auto_backku2 VARCHAR(255),
  Auto_backp_pamanaya VARCHAR(255),
  database_path VARCHAR(255)
);
CREATE TABLE backup_coun (
  srno INTEGER PRIMARY KEY AUTOINCREMENT,
  bbb VARCHAR(255),
  date VARCHAR(255)
);
CREATE TABLE backup_d (
  srno INTEGER PRIMARY KEY AUTOINCREMENT,
  backup_w VARCHAR(255),
  backup_u VARCHAR(255),
  date VARCHAR(255),
  time VARCHAR(255),
  path VARCHAR(255),
  file_name VARCHAR(255),
  username VARCHAR(255)
);
CREATE TABLE land_report (
  srno INTEGER,
  land_no VARCHAR(255),
  id VARCHAR(255),
  guhano VARCHAR(255),
  aythiya_sbawaya VARCHAR(255),
  land_sabawaya VARCHAR(255),
  wawa_name VARCHAR(255),
  kottashaya VARCHAR(255),
  land_wargaya VARCHAR(255),
  land_pramanaya VARCHAR(255),
  id1 VARCHAR(255),
  line_no INTEGER
);
CREATE TABLE member_report (
  srno INTEGER,
  id VARCHAR(255),
  house_no VARCHAR(255),
  land_name VARCHAR(255),
  land_id VARCHAR(255),
  land_guha VARCHAR(255),
  id1 VARCHAR(255),
  line_no INTEGER
);

-- Indexes: every column the screens look a row up by, list by or join on. The reference columns
-- (labn_owner_srno, newcus_srno, land_srno, ...) are text, so joins cast the integer key to text
-- (l.labn_owner_srno = CAST(o.srno AS VARCHAR(20))); that cast hides the owner's primary key, so the
-- owner is found through an index on the cast itself, written exactly as the views write it. It carries
-- the house number too, so reading every land with its household number (the land report's filters)
-- never reads the owner rows.
-- The status flags (chak, chack) are not indexed on their own: nine rows in ten share one value, and
-- without planner statistics SQLite would rather walk such an index than use the selective one.
CREATE INDEX ix_landowner_id ON landowner (id);
CREATE INDEX ix_landowner_house_no ON landowner (house_no);
CREATE INDEX ix_landowner_srno_text ON landowner (CAST(srno AS VARCHAR(20)), house_no);
CREATE INDEX ix_landowner_gamiya ON landowner (gamiya, gama);
CREATE INDEX ix_land_balapa_no ON land (balapa_no);
-- With the status: an owner's or a household's lands in force are counted from the index alone.
CREATE INDEX ix_land_guhasth ON land (guhasth, chack);
CREATE INDEX ix_land_labn_owner_srno ON land (labn_owner_srno, chack);
CREATE INDEX ix_land_id ON land (id);
-- The value lists offered from the lands (tanks, status words) read their distinct values in order.
CREATE INDEX ix_land_wewe_name ON land (wewe_name);
CREATE INDEX ix_land_pewarima ON land (pewarima);
CREATE INDEX ix_hathara_maym_landno ON hathara_maym (landno);
CREATE INDEX ix_hathara_maym_landsrno ON hathara_maym (landsrno);
CREATE INDEX ix_land_pera_land_srno ON land_pera (land_srno);
CREATE INDEX ix_land_pewarima_land_srno ON land_pewarima (land_srno);
CREATE INDEX ix_pasuhimikam_land_srno ON pasuhimikam (land_srno);
CREATE INDEX ix_pasuhimikam_newcus_srno ON pasuhimikam (newcus_srno);
CREATE INDEX ix_pasuhimikam_landowner_srno ON pasuhimikam (landowner_srno);
-- A division's villages in their stored order, the village number gsrno compared as a number (shorter
-- first, then as text: "2" before "10"), found by division number or by name.
CREATE INDEX ix_gamasewa_wasama_srno ON gamasewa_wasama (srno, LENGTH(gsrno), gsrno);
CREATE INDEX ix_gamasewa_wasama_gama_wasama ON gamasewa_wasama (gama_wasama, LENGTH(gsrno), gsrno);
CREATE INDEX ix_user_loging_username ON user_loging (username);
CREATE INDEX ix_awasara_user_srno ON awasara (user_srno);

-- Active and inactive owners and lands: "1" in force, "0" no longer.
CREATE VIEW landowner1 AS SELECT * FROM landowner WHERE chak = '1';
CREATE VIEW landowner2 AS SELECT * FROM landowner WHERE chak = '0';
CREATE VIEW land1 AS SELECT * FROM land WHERE chack = '1';
CREATE VIEW land2 AS SELECT * FROM land WHERE chack = '0';

-- Every land with its holder. The household number is the holder's own; a land whose holder row is
-- gone still appears, with the household number the land itself recorded.
CREATE VIEW land_re_0 AS
  SELECT l.srno, l.balapa_no, l.balapa_no1, l.aythiye_sbawaya, l.loan_sbawaya, l.wewe_name, l.kottashaya,
         l.gama, l.id, COALESCE(o.house_no, l.guhasth) AS house_no, l.labn_owner_srno, l.pewarima,
         l.akkara_only, l.chack, o.land_owner_name
  FROM land l LEFT JOIN landowner o ON l.labn_owner_srno = CAST(o.srno AS VARCHAR(20));
CREATE VIEW land_re_1 AS SELECT * FROM land_re_0 WHERE chack = '1';
CREATE VIEW land_re_2 AS SELECT * FROM land_re_0 WHERE chack = '0';

-- One row per succession. The owner shown is the successor (newcus_srno), the person who holds the
-- land after the change: that is who the successor report is about. lno is the land's srno.
CREATE VIEW pasuhimika_report AS
  SELECT CAST(p.land_srno AS VARCHAR(20)) AS lno, p.srno, p.land_wargaya, p.landno,
         o.id, o.land_owner_name
  FROM pasuhimikam p LEFT JOIN landowner o ON p.newcus_srno = CAST(o.srno AS VARCHAR(20));

-- The register's schema version, one row. The application refuses a database without it: that is no
-- Parcelon register, or one made by another version.
CREATE TABLE parcelon_schema (
  version INTEGER NOT NULL
);
INSERT INTO parcelon_schema (version) VALUES (5);

-- Audit trail (version 5). The upgrade to version 5 runs every statement from here to the end.
-- Every row written, changed or deleted in the register's tables leaves a row in audit_log, in the same
-- transaction as the change: when (this machine's local time), who, from which workstation, the table,
-- the row's srno, the action and, as JSON, each column's old and new value ({"col":{"old":..,"new":..}};
-- an insert lists the new values, a delete the old ones, an update the columns it changed). Password
-- columns show only that they changed. The scratch tables of the reports and the backup log are not
-- traced. The application names its clerk in audit_session for the length of each change it writes and
-- empties it again before the commit, so the row is never seen outside that change: any other client
-- (isql, an office suite through the data source) is recorded as "outside".
CREATE TABLE IF NOT EXISTS audit_log (
  srno INTEGER PRIMARY KEY AUTOINCREMENT,
  changed_at VARCHAR(19) NOT NULL,
  user_name VARCHAR(255) NOT NULL,
  workstation VARCHAR(255) NOT NULL,
  table_name VARCHAR(64) NOT NULL,
  record_key VARCHAR(20),
  action VARCHAR(6) NOT NULL,
  changes TEXT NOT NULL
);
-- A record's trail, newest first.
CREATE INDEX IF NOT EXISTS ix_audit_log_record ON audit_log (table_name, record_key, srno);
CREATE TABLE IF NOT EXISTS audit_session (
  user_name VARCHAR(255) NOT NULL,
  workstation VARCHAR(255) NOT NULL
);
-- The trail is kept as written: nobody changes or deletes its rows, the application included.
CREATE TRIGGER IF NOT EXISTS audit_log_kept_update BEFORE UPDATE ON audit_log
BEGIN
  SELECT RAISE(ABORT, 'The audit trail is kept as written: its rows cannot be changed.');
END;
CREATE TRIGGER IF NOT EXISTS audit_log_kept_delete BEFORE DELETE ON audit_log
BEGIN
  SELECT RAISE(ABORT, 'The audit trail is kept as written: its rows cannot be deleted.');
END;
-- One trigger per table and action, written by tools/audit-triggers.py from the tables above.
CREATE TRIGGER IF NOT EXISTS audit_landowner_insert AFTER INSERT ON landowner
BEGIN
  INSERT INTO audit_log (changed_at, user_name, workstation, table_name, record_key, action, changes)
  SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), COALESCE((SELECT user_name FROM audit_session), 'outside'), COALESCE((SELECT workstation FROM audit_session), ''),
    'landowner', CAST(NEW.srno AS VARCHAR(20)), 'insert', c.changes
  FROM (SELECT json_group_object(k, json_object('new', v)) AS changes FROM (
    SELECT 'srno' AS k, NEW.srno AS v
    UNION ALL SELECT 'id', NEW.id
    UNION ALL SELECT 'house_no', NEW.house_no
    UNION ALL SELECT 'land_owner_name', NEW.land_owner_name
    UNION ALL SELECT 'ad1', NEW.ad1
    UNION ALL SELECT 'ad2', NEW.ad2
    UNION ALL SELECT 'ad3', NEW.ad3
    UNION ALL SELECT 'ad4', NEW.ad4
    UNION ALL SELECT 'samajika_qty', NEW.samajika_qty
    UNION ALL SELECT 'job', NEW.job
    UNION ALL SELECT 'amoun', NEW.amoun
    UNION ALL SELECT 'chak', NEW.chak
    UNION ALL SELECT 'gamiya', NEW.gamiya
    UNION ALL SELECT 'gama', NEW.gama
    UNION ALL SELECT 'username', NEW.username
    UNION ALL SELECT 'date', NEW.date
    UNION ALL SELECT 'time', NEW.time
  ) WHERE v IS NOT NULL) c;
END;
CREATE TRIGGER IF NOT EXISTS audit_landowner_update AFTER UPDATE ON landowner
BEGIN
  INSERT INTO audit_log (changed_at, user_name, workstation, table_name, record_key, action, changes)
  SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), COALESCE((SELECT user_name FROM audit_session), 'outside'), COALESCE((SELECT workstation FROM audit_session), ''),
    'landowner', CAST(NEW.srno AS VARCHAR(20)), 'update', c.changes
  FROM (SELECT json_group_object(k, json_object('old', o, 'new', n)) AS changes, COUNT(*) AS n FROM (
    SELECT 'srno' AS k, OLD.srno AS o, NEW.srno AS n, OLD.srno IS NOT NEW.srno AS d
    UNION ALL SELECT 'id', OLD.id, NEW.id, OLD.id IS NOT NEW.id
    UNION ALL SELECT 'house_no', OLD.house_no, NEW.house_no, OLD.house_no IS NOT NEW.house_no
    UNION ALL SELECT 'land_owner_name', OLD.land_owner_name, NEW.land_owner_name, OLD.land_owner_name IS NOT NEW.land_owner_name
    UNION ALL SELECT 'ad1', OLD.ad1, NEW.ad1, OLD.ad1 IS NOT NEW.ad1
    UNION ALL SELECT 'ad2', OLD.ad2, NEW.ad2, OLD.ad2 IS NOT NEW.ad2
    UNION ALL SELECT 'ad3', OLD.ad3, NEW.ad3, OLD.ad3 IS NOT NEW.ad3
    UNION ALL SELECT 'ad4', OLD.ad4, NEW.ad4, OLD.ad4 IS NOT NEW.ad4
    UNION ALL SELECT 'samajika_qty', OLD.samajika_qty, NEW.samajika_qty, OLD.samajika_qty IS NOT NEW.samajika_qty
    UNION ALL SELECT 'job', OLD.job, NEW.job, OLD.job IS NOT NEW.job
    UNION ALL SELECT 'amoun', OLD.amoun, NEW.amoun, OLD.amoun IS NOT NEW.amoun
    UNION ALL SELECT 'chak', OLD.chak, NEW.chak, OLD.chak IS NOT NEW.chak
    UNION ALL SELECT 'gamiya', OLD.gamiya, NEW.gamiya, OLD.gamiya IS NOT NEW.gamiya
    UNION ALL SELECT 'gama', OLD.gama, NEW.gama, OLD.gama IS NOT NEW.gama
    UNION ALL SELECT 'username', OLD.username, NEW.username, OLD.username IS NOT NEW.username
    UNION ALL SELECT 'date', OLD.date, NEW.date, OLD.date IS NOT NEW.date
    UNION ALL SELECT 'time', OLD.time, NEW.time, OLD.time IS NOT NEW.time
  ) WHERE d) c WHERE c.n > 0;
END;
CREATE TRIGGER IF NOT EXISTS audit_landowner_delete AFTER DELETE ON landowner
BEGIN
  INSERT INTO audit_log (changed_at, user_name, workstation, table_name, record_key, action, changes)
  SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), COALESCE((SELECT user_name FROM audit_session), 'outside'), COALESCE((SELECT workstation FROM audit_session), ''),
    'landowner', CAST(OLD.srno AS VARCHAR(20)), 'delete', c.changes
  FROM (SELECT json_group_object(k, json_object('old', v)) AS changes FROM (
    SELECT 'srno' AS k, OLD.srno AS v
    UNION ALL SELECT 'id', OLD.id
    UNION ALL SELECT 'house_no', OLD.house_no
    UNION ALL SELECT 'land_owner_name', OLD.land_owner_name
    UNION ALL SELECT 'ad1', OLD.ad1
    UNION ALL SELECT 'ad2', OLD.ad2
    UNION ALL SELECT 'ad3', OLD.ad3
    UNION ALL SELECT 'ad4', OLD.ad4
    UNION ALL SELECT 'samajika_qty', OLD.samajika_qty
    UNION ALL SELECT 'job', OLD.job
    UNION ALL SELECT 'amoun', OLD.amoun
    UNION ALL SELECT 'chak', OLD.chak
    UNION ALL SELECT 'gamiya', OLD.gamiya
    UNION ALL SELECT 'gama', OLD.gama
    UNION ALL SELECT 'username', OLD.username
    UNION ALL SELECT 'date', OLD.date
    UNION ALL SELECT 'time', OLD.time
  ) WHERE v IS NOT NULL) c;
END;
CREATE TRIGGER IF NOT EXISTS audit_land_insert AFTER INSERT ON land
BEGIN
  INSERT INTO audit_log (changed_at, user_name, workstation, table_name, record_key, action, changes)
  SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), COALESCE((SELECT user_name FROM audit_session), 'outside'), COALESCE((SELECT workstation FROM audit_session), ''),
    'land', CAST(NEW.srno AS VARCHAR(20)), 'insert', c.changes
  FROM (SELECT json_group_object(k, json_object('new', v)) AS changes FROM (
    SELECT 'srno' AS k, NEW.srno AS v
    UNION ALL SELECT 'id', NEW.id
    UNION ALL SELECT 'guhasth', NEW.guhasth
    UNION ALL SELECT 'labn_owner_srno', NEW.labn_owner_srno
    UNION ALL SELECT 'balapa_no1', NEW.balapa_no1
    UNION ALL SELECT 'balapa_no', NEW.balapa_no
    UNION ALL SELECT 'addre', NEW.addre
    UNION ALL SELECT 'loan_sbawaya', NEW.loan_sbawaya
    UNION ALL SELECT 'katti', NEW.katti
    UNION ALL SELECT 'akkara1', NEW.akkara1
    UNION ALL SELECT 'akkara', NEW.akkara
    UNION ALL SELECT 'rut', NEW.rut
    UNION ALL SELECT 'parchase', NEW.parchase
    UNION ALL SELECT 'aythiye_sbawaya', NEW.aythiye_sbawaya
    UNION ALL SELECT 'wewe_name', NEW.wewe_name
    UNION ALL SELECT 'othe_land', NEW.othe_land
    UNION ALL SELECT 'pewarima', NEW.pewarima
    UNION ALL SELECT 'chack1', NEW.chack1
    UNION ALL SELECT 'chack', NEW.chack
    UNION ALL SELECT 'land_data', NEW.land_data
    UNION ALL SELECT 'akkara_only', NEW.akkara_only
    UNION ALL SELECT 'kottashaya', NEW.kottashaya
    UNION ALL SELECT 'gama', NEW.gama
    UNION ALL SELECT 'p_name', NEW.p_name
    UNION ALL SELECT 'p_naya', NEW.p_naya
    UNION ALL SELECT 'username', NEW.username
    UNION ALL SELECT 'date', NEW.date
    UNION ALL SELECT 'time', NEW.time
  ) WHERE v IS NOT NULL) c;
END;
CREATE TRIGGER IF NOT EXISTS audit_land_update AFTER UPDATE ON land
BEGIN
  INSERT INTO audit_log (changed_at, user_name, workstation, table_name, record_key, action, changes)
  SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), COALESCE((SELECT user_name FROM audit_session), 'outside'), COALESCE((SELECT workstation FROM audit_session), ''),
    'land', CAST(NEW.srno AS VARCHAR(20)), 'update', c.changes
  FROM (SELECT json_group_object(k, json_object('old', o, 'new', n)) AS changes, COUNT(*) AS n FROM (
    SELECT 'srno' AS k, OLD.srno AS o, NEW.srno AS n, OLD.srno IS NOT NEW.srno AS d
    UNION ALL SELECT 'id', OLD.id, NEW.id, OLD.id IS NOT NEW.id
    UNION ALL SELECT 'guhasth', OLD.guhasth, NEW.guhasth, OLD.guhasth IS NOT NEW.guhasth
    UNION ALL SELECT 'labn_owner_srno', OLD.labn_owner_srno, NEW.labn_owner_srno, OLD.labn_owner_srno IS NOT NEW.labn_owner_srno
    UNION ALL SELECT 'balapa_no1', OLD.balapa_no1, NEW.balapa_no1, OLD.balapa_no1 IS NOT NEW.balapa_no1
    UNION ALL SELECT 'balapa_no', OLD.balapa_no, NEW.balapa_no, OLD.balapa_no IS NOT NEW.balapa_no
    UNION ALL SELECT 'addre', OLD.addre, NEW.addre, OLD.addre IS NOT NEW.addre
    UNION ALL SELECT 'loan_sbawaya', OLD.loan_sbawaya, NEW.loan_sbawaya, OLD.loan_sbawaya IS NOT NEW.loan_sbawaya
    UNION ALL SELECT 'katti', OLD.katti, NEW.katti, OLD.katti IS NOT NEW.katti
    UNION ALL SELECT 'akkara1', OLD.akkara1, NEW.akkara1, OLD.akkara1 IS NOT NEW.akkara1
    UNION ALL SELECT 'akkara', OLD.akkara, NEW.akkara, OLD.akkara IS NOT NEW.akkara
    UNION ALL SELECT 'rut', OLD.rut, NEW.rut, OLD.rut IS NOT NEW.rut
    UNION ALL SELECT 'parchase', OLD.parchase, NEW.parchase, OLD.parchase IS NOT NEW.parchase
    UNION ALL SELECT 'aythiye_sbawaya', OLD.aythiye_sbawaya, NEW.aythiye_sbawaya, OLD.aythiye_sbawaya IS NOT NEW.aythiye_sbawaya
    UNION ALL SELECT 'wewe_name', OLD.wewe_name, NEW.wewe_name, OLD.wewe_name IS NOT NEW.wewe_name
    UNION ALL SELECT 'othe_land', OLD.othe_land, NEW.othe_land, OLD.othe_land IS NOT NEW.othe_land
    UNION ALL SELECT 'pewarima', OLD.pewarima, NEW.pewarima, OLD.pewarima IS NOT NEW.pewarima
    UNION ALL SELECT 'chack1', OLD.chack1, NEW.chack1, OLD.chack1 IS NOT NEW.chack1
    UNION ALL SELECT 'chack', OLD.chack, NEW.chack, OLD.chack IS NOT NEW.chack
    UNION ALL SELECT 'land_data', OLD.land_data, NEW.land_data, OLD.land_data IS NOT NEW.land_data
    UNION ALL SELECT 'akkara_only', OLD.akkara_only, NEW.akkara_only, OLD.akkara_only IS NOT NEW.akkara_only
    UNION ALL SELECT 'kottashaya', OLD.kottashaya, NEW.kottashaya, OLD.kottashaya IS NOT NEW.kottashaya
    UNION ALL SELECT 'gama', OLD.gama, NEW.gama, OLD.gama IS NOT NEW.gama
    UNION ALL SELECT 'p_name', OLD.p_name, NEW.p_name, OLD.p_name IS NOT NEW.p_name
    UNION ALL SELECT 'p_naya', OLD.p_naya, NEW.p_naya, OLD.p_naya IS NOT NEW.p_naya
    UNION ALL SELECT 'username', OLD.username, NEW.username, OLD.username IS NOT NEW.username
    UNION ALL SELECT 'date', OLD.date, NEW.date, OLD.date IS NOT NEW.date
    UNION ALL SELECT 'time', OLD.time, NEW.time, OLD.time IS NOT NEW.time
  ) WHERE d) c WHERE c.n > 0;
END;
CREATE TRIGGER IF NOT EXISTS audit_land_delete AFTER DELETE ON land
BEGIN
  INSERT INTO audit_log (changed_at, user_name, workstation, table_name, record_key, action, changes)
  SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), COALESCE((SELECT user_name FROM audit_session), 'outside'), COALESCE((SELECT workstation FROM audit_session), ''),
    'land', CAST(OLD.srno AS VARCHAR(20)), 'delete', c.changes
  FROM (SELECT json_group_object(k, json_object('old', v)) AS changes FROM (
    SELECT 'srno' AS k, OLD.srno AS v
    UNION ALL SELECT 'id', OLD.id
    UNION ALL SELECT 'guhasth', OLD.guhasth
    UNION ALL SELECT 'labn_owner_srno', OLD.labn_owner_srno
    UNION ALL SELECT 'balapa_no1', OLD.balapa_no1
    UNION ALL SELECT 'balapa_no', OLD.balapa_no
    UNION ALL SELECT 'addre', OLD.addre
    UNION ALL SELECT 'loan_sbawaya', OLD.loan_sbawaya
    UNION ALL SELECT 'katti', OLD.katti
    UNION ALL SELECT 'akkara1', OLD.akkara1
    UNION ALL SELECT 'akkara', OLD.akkara
    UNION ALL SELECT 'rut', OLD.rut
    UNION ALL SELECT 'parchase', OLD.parchase
    UNION ALL SELECT 'aythiye_sbawaya', OLD.aythiye_sbawaya
    UNION ALL SELECT 'wewe_name', OLD.wewe_name
    UNION ALL SELECT 'othe_land', OLD.othe_land
    UNION ALL SELECT 'pewarima', OLD.pewarima
    UNION ALL SELECT 'chack1', OLD.chack1
    UNION ALL SELECT 'chack', OLD.chack
    UNION ALL SELECT 'land_data', OLD.land_data
    UNION ALL SELECT 'akkara_only', OLD.akkara_only
    UNION ALL SELECT 'kottashaya', OLD.kottashaya
    UNION ALL SELECT 'gama', OLD.gama
    UNION ALL SELECT 'p_name', OLD.p_name
    UNION ALL SELECT 'p_naya', OLD.p_naya
    UNION ALL SELECT 'username', OLD.username
    UNION ALL SELECT 'date', OLD.date
    UNION ALL SELECT 'time', OLD.time
  ) WHERE v IS NOT NULL) c;
END;
CREATE TRIGGER IF NOT EXISTS audit_hathara_maym_insert AFTER INSERT ON hathara_maym
BEGIN
  INSERT INTO audit_log (changed_at, user_name, workstation, table_name, record_key, action, changes)
  SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), COALESCE((SELECT user_name FROM audit_session), 'outside'), COALESCE((SELECT workstation FROM audit_session), ''),
    'hathara_maym', CAST(NEW.srno AS VARCHAR(20)), 'insert', c.changes
  FROM (SELECT json_group_object(k, json_object('new', v)) AS changes FROM (
    SELECT 'srno' AS k, NEW.srno AS v
    UNION ALL SELECT 'landsrno', NEW.landsrno
    UNION ALL SELECT 'landno1', NEW.landno1
    UNION ALL SELECT 'landno', NEW.landno
    UNION ALL SELECT 'dakuna', NEW.dakuna
    UNION ALL SELECT 'uthuru', NEW.uthuru
    UNION ALL SELECT 'batahira', NEW.batahira
    UNION ALL SELECT 'naganahira', NEW.naganahira
  ) WHERE v IS NOT NULL) c;
END;
CREATE TRIGGER IF NOT EXISTS audit_hathara_maym_update AFTER UPDATE ON hathara_maym
BEGIN
  INSERT INTO audit_log (changed_at, user_name, workstation, table_name, record_key, action, changes)
  SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), COALESCE((SELECT user_name FROM audit_session), 'outside'), COALESCE((SELECT workstation FROM audit_session), ''),
    'hathara_maym', CAST(NEW.srno AS VARCHAR(20)), 'update', c.changes
  FROM (SELECT json_group_object(k, json_object('old', o, 'new', n)) AS changes, COUNT(*) AS n FROM (
    SELECT 'srno' AS k, OLD.srno AS o, NEW.srno AS n, OLD.srno IS NOT NEW.srno AS d
    UNION ALL SELECT 'landsrno', OLD.landsrno, NEW.landsrno, OLD.landsrno IS NOT NEW.landsrno
    UNION ALL SELECT 'landno1', OLD.landno1, NEW.landno1, OLD.landno1 IS NOT NEW.landno1
    UNION ALL SELECT 'landno', OLD.landno, NEW.landno, OLD.landno IS NOT NEW.landno
    UNION ALL SELECT 'dakuna', OLD.dakuna, NEW.dakuna, OLD.dakuna IS NOT NEW.dakuna
    UNION ALL SELECT 'uthuru', OLD.uthuru, NEW.uthuru, OLD.uthuru IS NOT NEW.uthuru
    UNION ALL SELECT 'batahira', OLD.batahira, NEW.batahira, OLD.batahira IS NOT NEW.batahira
    UNION ALL SELECT 'naganahira', OLD.naganahira, NEW.naganahira, OLD.naganahira IS NOT NEW.naganahira
  ) WHERE d) c WHERE c.n > 0;
END;
CREATE TRIGGER IF NOT EXISTS audit_hathara_maym_delete AFTER DELETE ON hathara_maym
BEGIN
  INSERT INTO audit_log (changed_at, user_name, workstation, table_name, record_key, action, changes)
  SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), COALESCE((SELECT user_name FROM audit_session), 'outside'), COALESCE((SELECT workstation FROM audit_session), ''),
    'hathara_maym', CAST(OLD.srno AS VARCHAR(20)), 'delete', c.changes
  FROM (SELECT json_group_object(k, json_object('old', v)) AS changes FROM (
    SELECT 'srno' AS k, OLD.srno AS v
    UNION ALL SELECT 'landsrno', OLD.landsrno
    UNION ALL SELECT 'landno1', OLD.landno1
    UNION ALL SELECT 'landno', OLD.landno
    UNION ALL SELECT 'dakuna', OLD.dakuna
    UNION ALL SELECT 'uthuru', OLD.uthuru
    UNION ALL SELECT 'batahira', OLD.batahira
    UNION ALL SELECT 'naganahira', OLD.naganahira
  ) WHERE v IS NOT NULL) c;
END;
CREATE TRIGGER IF NOT EXISTS audit_land_pera_insert AFTER INSERT ON land_pera
BEGIN
  INSERT INTO audit_log (changed_at, user_name, workstation, table_name, record_key, action, changes)
  SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), COALESCE((SELECT user_name FROM audit_session), 'outside'), COALESCE((SELECT workstation FROM audit_session), ''),
    'land_pera', CAST(NEW.srno AS VARCHAR(20)), 'insert', c.changes
  FROM (SELECT json_group_object(k, json_object('new', v)) AS changes FROM (
    SELECT 'srno' AS k, NEW.srno AS v
    UNION ALL SELECT 'land_srno', NEW.land_srno
    UNION ALL SELECT 'id', NEW.id
    UNION ALL SELECT 'guhasth', NEW.guhasth
    UNION ALL SELECT 'labn_owner_srno', NEW.labn_owner_srno
    UNION ALL SELECT 'balapa_no1', NEW.balapa_no1
    UNION ALL SELECT 'balapa_no', NEW.balapa_no
    UNION ALL SELECT 'addre', NEW.addre
    UNION ALL SELECT 'loan_sbawaya', NEW.loan_sbawaya
    UNION ALL SELECT 'kattti', NEW.kattti
    UNION ALL SELECT 'akkara1', NEW.akkara1
    UNION ALL SELECT 'akkara', NEW.akkara
    UNION ALL SELECT 'rut', NEW.rut
    UNION ALL SELECT 'parchase', NEW.parchase
    UNION ALL SELECT 'aythiye_sbawaya', NEW.aythiye_sbawaya
    UNION ALL SELECT 'akkara_only', NEW.akkara_only
    UNION ALL SELECT 'wewe_name', NEW.wewe_name
    UNION ALL SELECT 'othe_land', NEW.othe_land
    UNION ALL SELECT 'chack1', NEW.chack1
    UNION ALL SELECT 'pewarima', NEW.pewarima
    UNION ALL SELECT 'chack', NEW.chack
    UNION ALL SELECT 'land_data', NEW.land_data
    UNION ALL SELECT 'kottashaya', NEW.kottashaya
    UNION ALL SELECT 'gama', NEW.gama
    UNION ALL SELECT 'p_name', NEW.p_name
    UNION ALL SELECT 'p_naya', NEW.p_naya
  ) WHERE v IS NOT NULL) c;
END;
CREATE TRIGGER IF NOT EXISTS audit_land_pera_update AFTER UPDATE ON land_pera
BEGIN
  INSERT INTO audit_log (changed_at, user_name, workstation, table_name, record_key, action, changes)
  SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), COALESCE((SELECT user_name FROM audit_session), 'outside'), COALESCE((SELECT workstation FROM audit_session), ''),
    'land_pera', CAST(NEW.srno AS VARCHAR(20)), 'update', c.changes
  FROM (SELECT json_group_object(k, json_object('old', o, 'new', n)) AS changes, COUNT(*) AS n FROM (
    SELECT 'srno' AS k, OLD.srno AS o, NEW.srno AS n, OLD.srno IS NOT NEW.srno AS d
    UNION ALL SELECT 'land_srno', OLD.land_srno, NEW.land_srno, OLD.land_srno IS NOT NEW.land_srno
    UNION ALL SELECT 'id', OLD.id, NEW.id, OLD.id IS NOT NEW.id
    UNION ALL SELECT 'guhasth', OLD.guhasth, NEW.guhasth, OLD.guhasth IS NOT NEW.guhasth
    UNION ALL SELECT 'labn_owner_srno', OLD.labn_owner_srno, NEW.labn_owner_srno, OLD.labn_owner_srno IS NOT NEW.labn_owner_srno
    UNION ALL SELECT 'balapa_no1', OLD.balapa_no1, NEW.balapa_no1, OLD.balapa_no1 IS NOT NEW.balapa_no1
    UNION ALL SELECT 'balapa_no', OLD.balapa_no, NEW.balapa_no, OLD.balapa_no IS NOT NEW.balapa_no
    UNION ALL SELECT 'addre', OLD.addre, NEW.addre, OLD.addre IS NOT NEW.addre
    UNION ALL SELECT 'loan_sbawaya', OLD.loan_sbawaya, NEW.loan_sbawaya, OLD.loan_sbawaya IS NOT NEW.loan_sbawaya
    UNION ALL SELECT 'kattti', OLD.kattti, NEW.kattti, OLD.kattti IS NOT NEW.kattti
    UNION ALL SELECT 'akkara1', OLD.akkara1, NEW.akkara1, OLD.akkara1 IS NOT NEW.akkara1
    UNION ALL SELECT 'akkara', OLD.akkara, NEW.akkara, OLD.akkara IS NOT NEW.akkara
    UNION ALL SELECT 'rut', OLD.rut, NEW.rut, OLD.rut IS NOT NEW.rut
    UNION ALL SELECT 'parchase', OLD.parchase, NEW.parchase, OLD.parchase IS NOT NEW.parchase
    UNION ALL SELECT 'aythiye_sbawaya', OLD.aythiye_sbawaya, NEW.aythiye_sbawaya, OLD.aythiye_sbawaya IS NOT NEW.aythiye_sbawaya
    UNION ALL SELECT 'akkara_only', OLD.akkara_only, NEW.akkara_only, OLD.akkara_only IS NOT NEW.akkara_only
    UNION ALL SELECT 'wewe_name', OLD.wewe_name, NEW.wewe_name, OLD.wewe_name IS NOT NEW.wewe_name
    UNION ALL SELECT 'othe_land', OLD.othe_land, NEW.othe_land, OLD.othe_land IS NOT NEW.othe_land
    UNION ALL SELECT 'chack1', OLD.chack1, NEW.chack1, OLD.chack1 IS NOT NEW.chack1
    UNION ALL SELECT 'pewarima', OLD.pewarima, NEW.pewarima, OLD.pewarima IS NOT NEW.pewarima
    UNION ALL SELECT 'chack', OLD.chack, NEW.chack, OLD.chack IS NOT NEW.chack
    UNION ALL SELECT 'land_data', OLD.land_data, NEW.land_data, OLD.land_data IS NOT NEW.land_data
    UNION ALL SELECT 'kottashaya', OLD.kottashaya, NEW.kottashaya, OLD.kottashaya IS NOT NEW.kottashaya
    UNION ALL SELECT 'gama', OLD.gama, NEW.gama, OLD.gama IS NOT NEW.gama
    UNION ALL SELECT 'p_name', OLD.p_name, NEW.p_name, OLD.p_name IS NOT NEW.p_name
    UNION ALL SELECT 'p_naya', OLD.p_naya, NEW.p_naya, OLD.p_naya IS NOT NEW.p_naya
  ) WHERE d) c WHERE c.n > 0;
END;
CREATE TRIGGER IF NOT EXISTS audit_land_pera_delete AFTER DELETE ON land_pera
BEGIN
  INSERT INTO audit_log (changed_at, user_name, workstation, table_name, record_key, action, changes)
  SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), COALESCE((SELECT user_name FROM audit_session), 'outside'), COALESCE((SELECT workstation FROM audit_session), ''),
    'land_pera', CAST(OLD.srno AS VARCHAR(20)), 'delete', c.changes
  FROM (SELECT json_group_object(k, json_object('old', v)) AS changes FROM (
    SELECT 'srno' AS k, OLD.srno AS v
    UNION ALL SELECT 'land_srno', OLD.land_srno
    UNION ALL SELECT 'id', OLD.id
    UNION ALL SELECT 'guhasth', OLD.guhasth
    UNION ALL SELECT 'labn_owner_srno', OLD.labn_owner_srno
    UNION ALL SELECT 'balapa_no1', OLD.balapa_no1
    UNION ALL SELECT 'balapa_no', OLD.balapa_no
    UNION ALL SELECT 'addre', OLD.addre
    UNION ALL SELECT 'loan_sbawaya', OLD.loan_sbawaya
    UNION ALL SELECT 'kattti', OLD.kattti
    UNION ALL SELECT 'akkara1', OLD.akkara1
    UNION ALL SELECT 'akkara', OLD.akkara
    UNION ALL SELECT 'rut', OLD.rut
    UNION ALL SELECT 'parchase', OLD.parchase
    UNION ALL SELECT 'aythiye_sbawaya', OLD.aythiye_sbawaya
    UNION ALL SELECT 'akkara_only', OLD.akkara_only
    UNION ALL SELECT 'wewe_name', OLD.wewe_name
    UNION ALL SELECT 'othe_land', OLD.othe_land
    UNION ALL SELECT 'chack1', OLD.chack1
    UNION ALL SELECT 'pewarima', OLD.pewarima
    UNION ALL SELECT 'chack', OLD.chack
    UNION ALL SELECT 'land_data', OLD.land_data
    UNION ALL SELECT 'kottashaya', OLD.kottashaya
    UNION ALL SELECT 'gama', OLD.gama
    UNION ALL SELECT 'p_name', OLD.p_name
    UNION ALL SELECT 'p_naya', OLD.p_naya
  ) WHERE v IS NOT NULL) c;
END;
CREATE TRIGGER IF NOT EXISTS audit_land_pewarima_insert AFTER INSERT ON land_pewarima
BEGIN
  INSERT INTO audit_log (changed_at, user_name, workstation, table_name, record_key, action, changes)
  SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), COALESCE((SELECT user_name FROM audit_session), 'outside'), COALESCE((SELECT workstation FROM audit_session), ''),
    'land_pewarima', CAST(NEW.srno AS VARCHAR(20)), 'insert', c.changes
  FROM (SELECT json_group_object(k, json_object('new', v)) AS changes FROM (
    SELECT 'srno' AS k, NEW.srno AS v
    UNION ALL SELECT 'land_srno', NEW.land_srno
    UNION ALL SELECT 'land_no1', NEW.land_no1
    UNION ALL SELECT 'land_no', NEW.land_no
    UNION ALL SELECT 'land_behera_wargaya', NEW.land_behera_wargaya
    UNION ALL SELECT 'land_hethuwa', NEW.land_hethuwa
    UNION ALL SELECT 'land_a', NEW.land_a
    UNION ALL SELECT 'land_r', NEW.land_r
    UNION ALL SELECT 'land_p', NEW.land_p
    UNION ALL SELECT 'land_no_2', NEW.land_no_2
    UNION ALL SELECT 'land_no_2_1', NEW.land_no_2_1
  ) WHERE v IS NOT NULL) c;
END;
CREATE TRIGGER IF NOT EXISTS audit_land_pewarima_update AFTER UPDATE ON land_pewarima
BEGIN
  INSERT INTO audit_log (changed_at, user_name, workstation, table_name, record_key, action, changes)
  SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), COALESCE((SELECT user_name FROM audit_session), 'outside'), COALESCE((SELECT workstation FROM audit_session), ''),
    'land_pewarima', CAST(NEW.srno AS VARCHAR(20)), 'update', c.changes
  FROM (SELECT json_group_object(k, json_object('old', o, 'new', n)) AS changes, COUNT(*) AS n FROM (
    SELECT 'srno' AS k, OLD.srno AS o, NEW.srno AS n, OLD.srno IS NOT NEW.srno AS d
    UNION ALL SELECT 'land_srno', OLD.land_srno, NEW.land_srno, OLD.land_srno IS NOT NEW.land_srno
    UNION ALL SELECT 'land_no1', OLD.land_no1, NEW.land_no1, OLD.land_no1 IS NOT NEW.land_no1
    UNION ALL SELECT 'land_no', OLD.land_no, NEW.land_no, OLD.land_no IS NOT NEW.land_no
    UNION ALL SELECT 'land_behera_wargaya', OLD.land_behera_wargaya, NEW.land_behera_wargaya, OLD.land_behera_wargaya IS NOT NEW.land_behera_wargaya
    UNION ALL SELECT 'land_hethuwa', OLD.land_hethuwa, NEW.land_hethuwa, OLD.land_hethuwa IS NOT NEW.land_hethuwa
    UNION ALL SELECT 'land_a', OLD.land_a, NEW.land_a, OLD.land_a IS NOT NEW.land_a
    UNION ALL SELECT 'land_r', OLD.land_r, NEW.land_r, OLD.land_r IS NOT NEW.land_r
    UNION ALL SELECT 'land_p', OLD.land_p, NEW.land_p, OLD.land_p IS NOT NEW.land_p
    UNION ALL SELECT 'land_no_2', OLD.land_no_2, NEW.land_no_2, OLD.land_no_2 IS NOT NEW.land_no_2
    UNION ALL SELECT 'land_no_2_1', OLD.land_no_2_1, NEW.land_no_2_1, OLD.land_no_2_1 IS NOT NEW.land_no_2_1
  ) WHERE d) c WHERE c.n > 0;
END;
CREATE TRIGGER IF NOT EXISTS audit_land_pewarima_delete AFTER DELETE ON land_pewarima
BEGIN
  INSERT INTO audit_log (changed_at, user_name, workstation, table_name, record_key, action, changes)
  SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), COALESCE((SELECT user_name FROM audit_session), 'outside'), COALESCE((SELECT workstation FROM audit_session), ''),
    'land_pewarima', CAST(OLD.srno AS VARCHAR(20)), 'delete', c.changes
  FROM (SELECT json_group_object(k, json_object('old', v)) AS changes FROM (
    SELECT 'srno' AS k, OLD.srno AS v
    UNION ALL SELECT 'land_srno', OLD.land_srno
    UNION ALL SELECT 'land_no1', OLD.land_no1
    UNION ALL SELECT 'land_no', OLD.land_no
    UNION ALL SELECT 'land_behera_wargaya', OLD.land_behera_wargaya
    UNION ALL SELECT 'land_hethuwa', OLD.land_hethuwa
    UNION ALL SELECT 'land_a', OLD.land_a
    UNION ALL SELECT 'land_r', OLD.land_r
    UNION ALL SELECT 'land_p', OLD.land_p
    UNION ALL SELECT 'land_no_2', OLD.land_no_2
    UNION ALL SELECT 'land_no_2_1', OLD.land_no_2_1
  ) WHERE v IS NOT NULL) c;
END;
CREATE TRIGGER IF NOT EXISTS audit_pasuhimikam_insert AFTER INSERT ON pasuhimikam
BEGIN
  INSERT INTO audit_log (changed_at, user_name, workstation, table_name, record_key, action, changes)
  SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), COALESCE((SELECT user_name FROM audit_session), 'outside'), COALESCE((SELECT workstation FROM audit_session), ''),
    'pasuhimikam', CAST(NEW.srno AS VARCHAR(20)), 'insert', c.changes
  FROM (SELECT json_group_object(k, json_object('new', v)) AS changes FROM (
    SELECT 'srno' AS k, NEW.srno AS v
    UNION ALL SELECT 'landowner_srno', NEW.landowner_srno
    UNION ALL SELECT 'id', NEW.id
    UNION ALL SELECT 'newcus_srno', NEW.newcus_srno
    UNION ALL SELECT 'land_srno', NEW.land_srno
    UNION ALL SELECT 'land_wargaya', NEW.land_wargaya
    UNION ALL SELECT 'pasuaythiya', NEW.pasuaythiya
    UNION ALL SELECT 'nadakam', NEW.nadakam
    UNION ALL SELECT 'landno', NEW.landno
  ) WHERE v IS NOT NULL) c;
END;
CREATE TRIGGER IF NOT EXISTS audit_pasuhimikam_update AFTER UPDATE ON pasuhimikam
BEGIN
  INSERT INTO audit_log (changed_at, user_name, workstation, table_name, record_key, action, changes)
  SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), COALESCE((SELECT user_name FROM audit_session), 'outside'), COALESCE((SELECT workstation FROM audit_session), ''),
    'pasuhimikam', CAST(NEW.srno AS VARCHAR(20)), 'update', c.changes
  FROM (SELECT json_group_object(k, json_object('old', o, 'new', n)) AS changes, COUNT(*) AS n FROM (
    SELECT 'srno' AS k, OLD.srno AS o, NEW.srno AS n, OLD.srno IS NOT NEW.srno AS d
    UNION ALL SELECT 'landowner_srno', OLD.landowner_srno, NEW.landowner_srno, OLD.landowner_srno IS NOT NEW.landowner_srno
    UNION ALL SELECT 'id', OLD.id, NEW.id, OLD.id IS NOT NEW.id
    UNION ALL SELECT 'newcus_srno', OLD.newcus_srno, NEW.newcus_srno, OLD.newcus_srno IS NOT NEW.newcus_srno
    UNION ALL SELECT 'land_srno', OLD.land_srno, NEW.land_srno, OLD.land_srno IS NOT NEW.land_srno
    UNION ALL SELECT 'land_wargaya', OLD.land_wargaya, NEW.land_wargaya, OLD.land_wargaya IS NOT NEW.land_wargaya
    UNION ALL SELECT 'pasuaythiya', OLD.pasuaythiya, NEW.pasuaythiya, OLD.pasuaythiya IS NOT NEW.pasuaythiya
    UNION ALL SELECT 'nadakam', OLD.nadakam, NEW.nadakam, OLD.nadakam IS NOT NEW.nadakam
    UNION ALL SELECT 'landno', OLD.landno, NEW.landno, OLD.landno IS NOT NEW.landno
  ) WHERE d) c WHERE c.n > 0;
END;
CREATE TRIGGER IF NOT EXISTS audit_pasuhimikam_delete AFTER DELETE ON pasuhimikam
BEGIN
  INSERT INTO audit_log (changed_at, user_name, workstation, table_name, record_key, action, changes)
  SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), COALESCE((SELECT user_name FROM audit_session), 'outside'), COALESCE((SELECT workstation FROM audit_session), ''),
    'pasuhimikam', CAST(OLD.srno AS VARCHAR(20)), 'delete', c.changes
  FROM (SELECT json_group_object(k, json_object('old', v)) AS changes FROM (
    SELECT 'srno' AS k, OLD.srno AS v
    UNION ALL SELECT 'landowner_srno', OLD.landowner_srno
    UNION ALL SELECT 'id', OLD.id
    UNION ALL SELECT 'newcus_srno', OLD.newcus_srno
    UNION ALL SELECT 'land_srno', OLD.land_srno
    UNION ALL SELECT 'land_wargaya', OLD.land_wargaya
    UNION ALL SELECT 'pasuaythiya', OLD.pasuaythiya
    UNION ALL SELECT 'nadakam', OLD.nadakam
    UNION ALL SELECT 'landno', OLD.landno
  ) WHERE v IS NOT NULL) c;
END;
CREATE TRIGGER IF NOT EXISTS audit_nadayo_insert AFTER INSERT ON nadayo
BEGIN
  INSERT INTO audit_log (changed_at, user_name, workstation, table_name, record_key, action, changes)
  SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), COALESCE((SELECT user_name FROM audit_session), 'outside'), COALESCE((SELECT workstation FROM audit_session), ''),
    'nadayo', CAST(NEW.srno AS VARCHAR(20)), 'insert', c.changes
  FROM (SELECT json_group_object(k, json_object('new', v)) AS changes FROM (
    SELECT 'srno' AS k, NEW.srno AS v
    UNION ALL SELECT 'nathisambandaya', NEW.nathisambandaya
  ) WHERE v IS NOT NULL) c;
END;
CREATE TRIGGER IF NOT EXISTS audit_nadayo_update AFTER UPDATE ON nadayo
BEGIN
  INSERT INTO audit_log (changed_at, user_name, workstation, table_name, record_key, action, changes)
  SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), COALESCE((SELECT user_name FROM audit_session), 'outside'), COALESCE((SELECT workstation FROM audit_session), ''),
    'nadayo', CAST(NEW.srno AS VARCHAR(20)), 'update', c.changes
  FROM (SELECT json_group_object(k, json_object('old', o, 'new', n)) AS changes, COUNT(*) AS n FROM (
    SELECT 'srno' AS k, OLD.srno AS o, NEW.srno AS n, OLD.srno IS NOT NEW.srno AS d
    UNION ALL SELECT 'nathisambandaya', OLD.nathisambandaya, NEW.nathisambandaya, OLD.nathisambandaya IS NOT NEW.nathisambandaya
  ) WHERE d) c WHERE c.n > 0;
END;
CREATE TRIGGER IF NOT EXISTS audit_nadayo_delete AFTER DELETE ON nadayo
BEGIN
  INSERT INTO audit_log (changed_at, user_name, workstation, table_name, record_key, action, changes)
  SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), COALESCE((SELECT user_name FROM audit_session), 'outside'), COALESCE((SELECT workstation FROM audit_session), ''),
    'nadayo', CAST(OLD.srno AS VARCHAR(20)), 'delete', c.changes
  FROM (SELECT json_group_object(k, json_object('old', v)) AS changes FROM (
    SELECT 'srno' AS k, OLD.srno AS v
    UNION ALL SELECT 'nathisambandaya', OLD.nathisambandaya
  ) WHERE v IS NOT NULL) c;
END;
CREATE TRIGGER IF NOT EXISTS audit_gamasewa_wasama_insert AFTER INSERT ON gamasewa_wasama
BEGIN
  INSERT INTO audit_log (changed_at, user_name, workstation, table_name, record_key, action, changes)
  SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), COALESCE((SELECT user_name FROM audit_session), 'outside'), COALESCE((SELECT workstation FROM audit_session), ''),
    'gamasewa_wasama', CAST(NEW.srno AS VARCHAR(20)), 'insert', c.changes
  FROM (SELECT json_group_object(k, json_object('new', v)) AS changes FROM (
    SELECT 'srno' AS k, NEW.srno AS v
    UNION ALL SELECT 'gama_wasama', NEW.gama_wasama
    UNION ALL SELECT 'gsrno', NEW.gsrno
    UNION ALL SELECT 'gama', NEW.gama
    UNION ALL SELECT 'username', NEW.username
    UNION ALL SELECT 'date', NEW.date
    UNION ALL SELECT 'time', NEW.time
  ) WHERE v IS NOT NULL) c;
END;
CREATE TRIGGER IF NOT EXISTS audit_gamasewa_wasama_update AFTER UPDATE ON gamasewa_wasama
BEGIN
  INSERT INTO audit_log (changed_at, user_name, workstation, table_name, record_key, action, changes)
  SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), COALESCE((SELECT user_name FROM audit_session), 'outside'), COALESCE((SELECT workstation FROM audit_session), ''),
    'gamasewa_wasama', CAST(NEW.srno AS VARCHAR(20)), 'update', c.changes
  FROM (SELECT json_group_object(k, json_object('old', o, 'new', n)) AS changes, COUNT(*) AS n FROM (
    SELECT 'srno' AS k, OLD.srno AS o, NEW.srno AS n, OLD.srno IS NOT NEW.srno AS d
    UNION ALL SELECT 'gama_wasama', OLD.gama_wasama, NEW.gama_wasama, OLD.gama_wasama IS NOT NEW.gama_wasama
    UNION ALL SELECT 'gsrno', OLD.gsrno, NEW.gsrno, OLD.gsrno IS NOT NEW.gsrno
    UNION ALL SELECT 'gama', OLD.gama, NEW.gama, OLD.gama IS NOT NEW.gama
    UNION ALL SELECT 'username', OLD.username, NEW.username, OLD.username IS NOT NEW.username
    UNION ALL SELECT 'date', OLD.date, NEW.date, OLD.date IS NOT NEW.date
    UNION ALL SELECT 'time', OLD.time, NEW.time, OLD.time IS NOT NEW.time
  ) WHERE d) c WHERE c.n > 0;
END;
CREATE TRIGGER IF NOT EXISTS audit_gamasewa_wasama_delete AFTER DELETE ON gamasewa_wasama
BEGIN
  INSERT INTO audit_log (changed_at, user_name, workstation, table_name, record_key, action, changes)
  SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), COALESCE((SELECT user_name FROM audit_session), 'outside'), COALESCE((SELECT workstation FROM audit_session), ''),
    'gamasewa_wasama', CAST(OLD.srno AS VARCHAR(20)), 'delete', c.changes
  FROM (SELECT json_group_object(k, json_object('old', v)) AS changes FROM (
    SELECT 'srno' AS k, OLD.srno AS v
    UNION ALL SELECT 'gama_wasama', OLD.gama_wasama
    UNION ALL SELECT 'gsrno', OLD.gsrno
    UNION ALL SELECT 'gama', OLD.gama
    UNION ALL SELECT 'username', OLD.username
    UNION ALL SELECT 'date', OLD.date
    UNION ALL SELECT 'time', OLD.time
  ) WHERE v IS NOT NULL) c;
END;
CREATE TRIGGER IF NOT EXISTS audit_user_loging_insert AFTER INSERT ON user_loging
BEGIN
  INSERT INTO audit_log (changed_at, user_name, workstation, table_name, record_key, action, changes)
  SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), COALESCE((SELECT user_name FROM audit_session), 'outside'), COALESCE((SELECT workstation FROM audit_session), ''),
    'user_loging', CAST(NEW.srno AS VARCHAR(20)), 'insert', c.changes
  FROM (SELECT json_group_object(k, json_object('new', v)) AS changes FROM (
    SELECT 'srno' AS k, NEW.srno AS v
    UNION ALL SELECT 'username', NEW.username
    UNION ALL SELECT 'password1', CASE WHEN NEW.password1 IS NULL THEN NULL ELSE '(hidden)' END
    UNION ALL SELECT 'password2', CASE WHEN NEW.password2 IS NULL THEN NULL ELSE '(hidden)' END
    UNION ALL SELECT 'name', NEW.name
    UNION ALL SELECT 'chack', NEW.chack
  ) WHERE v IS NOT NULL) c;
END;
CREATE TRIGGER IF NOT EXISTS audit_user_loging_update AFTER UPDATE ON user_loging
BEGIN
  INSERT INTO audit_log (changed_at, user_name, workstation, table_name, record_key, action, changes)
  SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), COALESCE((SELECT user_name FROM audit_session), 'outside'), COALESCE((SELECT workstation FROM audit_session), ''),
    'user_loging', CAST(NEW.srno AS VARCHAR(20)), 'update', c.changes
  FROM (SELECT json_group_object(k, json_object('old', o, 'new', n)) AS changes, COUNT(*) AS n FROM (
    SELECT 'srno' AS k, OLD.srno AS o, NEW.srno AS n, OLD.srno IS NOT NEW.srno AS d
    UNION ALL SELECT 'username', OLD.username, NEW.username, OLD.username IS NOT NEW.username
    UNION ALL SELECT 'password1', CASE WHEN OLD.password1 IS NULL THEN NULL ELSE '(hidden)' END, CASE WHEN NEW.password1 IS NULL THEN NULL ELSE '(hidden)' END, OLD.password1 IS NOT NEW.password1
    UNION ALL SELECT 'password2', CASE WHEN OLD.password2 IS NULL THEN NULL ELSE '(hidden)' END, CASE WHEN NEW.password2 IS NULL THEN NULL ELSE '(hidden)' END, OLD.password2 IS NOT NEW.password2
    UNION ALL SELECT 'name', OLD.name, NEW.name, OLD.name IS NOT NEW.name
    UNION ALL SELECT 'chack', OLD.chack, NEW.chack, OLD.chack IS NOT NEW.chack
  ) WHERE d) c WHERE c.n > 0;
END;
CREATE TRIGGER IF NOT EXISTS audit_user_loging_delete AFTER DELETE ON user_loging
BEGIN
  INSERT INTO audit_log (changed_at, user_name, workstation, table_name, record_key, action, changes)
  SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), COALESCE((SELECT user_name FROM audit_session), 'outside'), COALESCE((SELECT workstation FROM audit_session), ''),
    'user_loging', CAST(OLD.srno AS VARCHAR(20)), 'delete', c.changes
  FROM (SELECT json_group_object(k, json_object('old', v)) AS changes FROM (
    SELECT 'srno' AS k, OLD.srno AS v
    UNION ALL SELECT 'username', OLD.username
    UNION ALL SELECT 'password1', CASE WHEN OLD.password1 IS NULL THEN NULL ELSE '(hidden)' END
    UNION ALL SELECT 'password2', CASE WHEN OLD.password2 IS NULL THEN NULL ELSE '(hidden)' END
    UNION ALL SELECT 'name', OLD.name
    UNION ALL SELECT 'chack', OLD.chack
  ) WHERE v IS NOT NULL) c;
END;
CREATE TRIGGER IF NOT EXISTS audit_awasara_insert AFTER INSERT ON awasara
BEGIN
  INSERT INTO audit_log (changed_at, user_name, workstation, table_name, record_key, action, changes)
  SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), COALESCE((SELECT user_name FROM audit_session), 'outside'), COALESCE((SELECT workstation FROM audit_session), ''),
    'awasara', CAST(NEW.srno AS VARCHAR(20)), 'insert', c.changes
  FROM (SELECT json_group_object(k, json_object('new', v)) AS changes FROM (
    SELECT 'srno' AS k, NEW.srno AS v
    UNION ALL SELECT 'user_srno', NEW.user_srno
    UNION ALL SELECT 'username', NEW.username
    UNION ALL SELECT 'a1', NEW.a1
    UNION ALL SELECT 'a2', NEW.a2
    UNION ALL SELECT 'a3', NEW.a3
    UNION ALL SELECT 'a4', NEW.a4
    UNION ALL SELECT 'a5', NEW.a5
    UNION ALL SELECT 'a6', NEW.a6
    UNION ALL SELECT 'a7', NEW.a7
    UNION ALL SELECT 'a8', NEW.a8
    UNION ALL SELECT 'a9', NEW.a9
    UNION ALL SELECT 'a10', NEW.a10
    UNION ALL SELECT 'a11', NEW.a11
  ) WHERE v IS NOT NULL) c;
END;
CREATE TRIGGER IF NOT EXISTS audit_awasara_update AFTER UPDATE ON awasara
BEGIN
  INSERT INTO audit_log (changed_at, user_name, workstation, table_name, record_key, action, changes)
  SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), COALESCE((SELECT user_name FROM audit_session), 'outside'), COALESCE((SELECT workstation FROM audit_session), ''),
    'awasara', CAST(NEW.srno AS VARCHAR(20)), 'update', c.changes
  FROM (SELECT json_group_object(k, json_object('old', o, 'new', n)) AS changes, COUNT(*) AS n FROM (
    SELECT 'srno' AS k, OLD.srno AS o, NEW.srno AS n, OLD.srno IS NOT NEW.srno AS d
    UNION ALL SELECT 'user_srno', OLD.user_srno, NEW.user_srno, OLD.user_srno IS NOT NEW.user_srno
    UNION ALL SELECT 'username', OLD.username, NEW.username, OLD.username IS NOT NEW.username
    UNION ALL SELECT 'a1', OLD.a1, NEW.a1, OLD.a1 IS NOT NEW.a1
    UNION ALL SELECT 'a2', OLD.a2, NEW.a2, OLD.a2 IS NOT NEW.a2
    UNION ALL SELECT 'a3', OLD.a3, NEW.a3, OLD.a3 IS NOT NEW.a3
    UNION ALL SELECT 'a4', OLD.a4, NEW.a4, OLD.a4 IS NOT NEW.a4
    UNION ALL SELECT 'a5', OLD.a5, NEW.a5, OLD.a5 IS NOT NEW.a5
    UNION ALL SELECT 'a6', OLD.a6, NEW.a6, OLD.a6 IS NOT NEW.a6
    UNION ALL SELECT 'a7', OLD.a7, NEW.a7, OLD.a7 IS NOT NEW.a7
    UNION ALL SELECT 'a8', OLD.a8, NEW.a8, OLD.a8 IS NOT NEW.a8
    UNION ALL SELECT 'a9', OLD.a9, NEW.a9, OLD.a9 IS NOT NEW.a9
    UNION ALL SELECT 'a10', OLD.a10, NEW.a10, OLD.a10 IS NOT NEW.a10
    UNION ALL SELECT 'a11', OLD.a11, NEW.a11, OLD.a11 IS NOT NEW.a11
  ) WHERE d) c WHERE c.n > 0;
END;
CREATE TRIGGER IF NOT EXISTS audit_awasara_delete AFTER DELETE ON awasara
BEGIN
  INSERT INTO audit_log (changed_at, user_name, workstation, table_name, record_key, action, changes)
  SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), COALESCE((SELECT user_name FROM audit_session), 'outside'), COALESCE((SELECT workstation FROM audit_session), ''),
    'awasara', CAST(OLD.srno AS VARCHAR(20)), 'delete', c.changes
  FROM (SELECT json_group_object(k, json_object('old', v)) AS changes FROM (
    SELECT 'srno' AS k, OLD.srno AS v
    UNION ALL SELECT 'user_srno', OLD.user_srno
    UNION ALL SELECT 'username', OLD.username
    UNION ALL SELECT 'a1', OLD.a1
    UNION ALL SELECT 'a2', OLD.a2
    UNION ALL SELECT 'a3', OLD.a3
    UNION ALL SELECT 'a4', OLD.a4
    UNION ALL SELECT 'a5', OLD.a5
    UNION ALL SELECT 'a6', OLD.a6
    UNION ALL SELECT 'a7', OLD.a7
    UNION ALL SELECT 'a8', OLD.a8
    UNION ALL SELECT 'a9', OLD.a9
    UNION ALL SELECT 'a10', OLD.a10
    UNION ALL SELECT 'a11', OLD.a11
  ) WHERE v IS NOT NULL) c;
END;
CREATE TRIGGER IF NOT EXISTS audit_detels_insert AFTER INSERT ON detels
BEGIN
  INSERT INTO audit_log (changed_at, user_name, workstation, table_name, record_key, action, changes)
  SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), COALESCE((SELECT user_name FROM audit_session), 'outside'), COALESCE((SELECT workstation FROM audit_session), ''),
    'detels', CAST(NEW.srno AS VARCHAR(20)), 'insert', c.changes
  FROM (SELECT json_group_object(k, json_object('new', v)) AS changes FROM (
    SELECT 'srno' AS k, NEW.srno AS v
    UNION ALL SELECT 'codeno', NEW.codeno
    UNION ALL SELECT 'name', NEW.name
    UNION ALL SELECT 'ad1', NEW.ad1
    UNION ALL SELECT 'ad2', NEW.ad2
    UNION ALL SELECT 'ad3', NEW.ad3
    UNION ALL SELECT 'ad4', NEW.ad4
    UNION ALL SELECT 'teno', NEW.teno
    UNION ALL SELECT 'faxno', NEW.faxno
    UNION ALL SELECT 'emailno', NEW.emailno
    UNION ALL SELECT 'web', NEW.web
    UNION ALL SELECT 'date', NEW.date
  ) WHERE v IS NOT NULL) c;
END;
CREATE TRIGGER IF NOT EXISTS audit_detels_update AFTER UPDATE ON detels
BEGIN
  INSERT INTO audit_log (changed_at, user_name, workstation, table_name, record_key, action, changes)
  SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), COALESCE((SELECT user_name FROM audit_session), 'outside'), COALESCE((SELECT workstation FROM audit_session), ''),
    'detels', CAST(NEW.srno AS VARCHAR(20)), 'update', c.changes
  FROM (SELECT json_group_object(k, json_object('old', o, 'new', n)) AS changes, COUNT(*) AS n FROM (
    SELECT 'srno' AS k, OLD.srno AS o, NEW.srno AS n, OLD.srno IS NOT NEW.srno AS d
    UNION ALL SELECT 'codeno', OLD.codeno, NEW.codeno, OLD.codeno IS NOT NEW.codeno
    UNION ALL SELECT 'name', OLD.name, NEW.name, OLD.name IS NOT NEW.name
    UNION ALL SELECT 'ad1', OLD.ad1, NEW.ad1, OLD.ad1 IS NOT NEW.ad1
    UNION ALL SELECT 'ad2', OLD.ad2, NEW.ad2, OLD.ad2 IS NOT NEW.ad2
    UNION ALL SELECT 'ad3', OLD.ad3, NEW.ad3, OLD.ad3 IS NOT NEW.ad3
    UNION ALL SELECT 'ad4', OLD.ad4, NEW.ad4, OLD.ad4 IS NOT NEW.ad4
    UNION ALL SELECT 'teno', OLD.teno, NEW.teno, OLD.teno IS NOT NEW.teno
    UNION ALL SELECT 'faxno', OLD.faxno, NEW.faxno, OLD.faxno IS NOT NEW.faxno
    UNION ALL SELECT 'emailno', OLD.emailno, NEW.emailno, OLD.emailno IS NOT NEW.emailno
    UNION ALL SELECT 'web', OLD.web, NEW.web, OLD.web IS NOT NEW.web
    UNION ALL SELECT 'date', OLD.date, NEW.date, OLD.date IS NOT NEW.date
  ) WHERE d) c WHERE c.n > 0;
END;
CREATE TRIGGER IF NOT EXISTS audit_detels_delete AFTER DELETE ON detels
BEGIN
  INSERT INTO audit_log (changed_at, user_name, workstation, table_name, record_key, action, changes)
  SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), COALESCE((SELECT user_name FROM audit_session), 'outside'), COALESCE((SELECT workstation FROM audit_session), ''),
    'detels', CAST(OLD.srno AS VARCHAR(20)), 'delete', c.changes
  FROM (SELECT json_group_object(k, json_object('old', v)) AS changes FROM (
    SELECT 'srno' AS k, OLD.srno AS v
    UNION ALL SELECT 'codeno', OLD.codeno
    UNION ALL SELECT 'name', OLD.name
    UNION ALL SELECT 'ad1', OLD.ad1
    UNION ALL SELECT 'ad2', OLD.ad2
    UNION ALL SELECT 'ad3', OLD.ad3
    UNION ALL SELECT 'ad4', OLD.ad4
    UNION ALL SELECT 'teno', OLD.teno
    UNION ALL SELECT 'faxno', OLD.faxno
    UNION ALL SELECT 'emailno', OLD.emailno
    UNION ALL SELECT 'web', OLD.web
    UNION ALL SELECT 'date', OLD.date
  ) WHERE v IS NOT NULL) c;
END;
CREATE TRIGGER IF NOT EXISTS audit_backup_settind_insert AFTER INSERT ON backup_settind
BEGIN
  INSERT INTO audit_log (changed_at, user_name, workstation, table_name, record_key, action, changes)
  SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), COALESCE((SELECT user_name FROM audit_session), 'outside'), COALESCE((SELECT workstation FROM audit_session), ''),
    'backup_settind', CAST(NEW.srno AS VARCHAR(20)), 'insert', c.changes
  FROM (SELECT json_group_object(k, json_object('new', v)) AS changes FROM (
    SELECT 'srno' AS k, NEW.srno AS v
    UNION ALL SELECT 'back1', NEW.back1
    UNION ALL SELECT 'back2', NEW.back2
    UNION ALL SELECT 'auto_aw', NEW.auto_aw
    UNION ALL SELECT 'auto_time', NEW.auto_time
    UNION ALL SELECT 'auto_backku2', NEW.Auto_backku2
    UNION ALL SELECT 'auto_backp_pamanaya', NEW.Auto_backp_pamanaya
    UNION ALL SELECT 'database_path', NEW.database_path
  ) WHERE v IS NOT NULL) c;
END;
CREATE TRIGGER IF NOT EXISTS audit_backup_settind_update AFTER UPDATE ON backup_settind
BEGIN
  INSERT INTO audit_log (changed_at, user_name, workstation, table_name, record_key, action, changes)
  SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), COALESCE((SELECT user_name FROM audit_session), 'outside'), COALESCE((SELECT workstation FROM audit_session), ''),
    'backup_settind', CAST(NEW.srno AS VARCHAR(20)), 'update', c.changes
  FROM (SELECT json_group_object(k, json_object('old', o, 'new', n)) AS changes, COUNT(*) AS n FROM (
    SELECT 'srno' AS k, OLD.srno AS o, NEW.srno AS n, OLD.srno IS NOT NEW.srno AS d
    UNION ALL SELECT 'back1', OLD.back1, NEW.back1, OLD.back1 IS NOT NEW.back1
    UNION ALL SELECT 'back2', OLD.back2, NEW.back2, OLD.back2 IS NOT NEW.back2
    UNION ALL SELECT 'auto_aw', OLD.auto_aw, NEW.auto_aw, OLD.auto_aw IS NOT NEW.auto_aw
    UNION ALL SELECT 'auto_time', OLD.auto_time, NEW.auto_time, OLD.auto_time IS NOT NEW.auto_time
    UNION ALL SELECT 'auto_backku2', OLD.Auto_backku2, NEW.Auto_backku2, OLD.Auto_backku2 IS NOT NEW.Auto_backku2
    UNION ALL SELECT 'auto_backp_pamanaya', OLD.Auto_backp_pamanaya, NEW.Auto_backp_pamanaya, OLD.Auto_backp_pamanaya IS NOT NEW.Auto_backp_pamanaya
    UNION ALL SELECT 'database_path', OLD.database_path, NEW.database_path, OLD.database_path IS NOT NEW.database_path
  ) WHERE d) c WHERE c.n > 0;
END;
CREATE TRIGGER IF NOT EXISTS audit_backup_settind_delete AFTER DELETE ON backup_settind
BEGIN
  INSERT INTO audit_log (changed_at, user_name, workstation, table_name, record_key, action, changes)
  SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), COALESCE((SELECT user_name FROM audit_session), 'outside'), COALESCE((SELECT workstation FROM audit_session), ''),
    'backup_settind', CAST(OLD.srno AS VARCHAR(20)), 'delete', c.changes
  FROM (SELECT json_group_object(k, json_object('old', v)) AS changes FROM (
    SELECT 'srno' AS k, OLD.srno AS v
    UNION ALL SELECT 'back1', OLD.back1
    UNION ALL SELECT 'back2', OLD.back2
    UNION ALL SELECT 'auto_aw', OLD.auto_aw
    UNION ALL SELECT 'auto_time', OLD.auto_time
    UNION ALL SELECT 'auto_backku2', OLD.Auto_backku2
    UNION ALL SELECT 'auto_backp_pamanaya', OLD.Auto_backp_pamanaya
    UNION ALL SELECT 'database_path', OLD.database_path
  ) WHERE v IS NOT NULL) c;
END;
