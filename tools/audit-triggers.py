#!/usr/bin/env python3
"""Writes the SQLite audit triggers for the register's tables, from the tables in schema/sqlite.sql.

SQLite has no row-to-JSON function, so each trigger names every column of its table (in lower case, as
PostgreSQL names them); run this after a
column is added and paste its output over the triggers in schema/sqlite.sql (the test of the trail
fails while a column is missing). PostgreSQL's one trigger function reads the row whole and needs no
such list.

    tools/audit-triggers.py > /tmp/triggers.sql
"""
import pathlib
import re
import sys

AUDITED = ["landowner", "land", "hathara_maym", "land_pera", "land_pewarima", "pasuhimikam", "nadayo",
           "gamasewa_wasama", "user_loging", "awasara", "detels", "backup_settind"]
HIDDEN = {("user_loging", "password1"), ("user_loging", "password2")}

schema = (pathlib.Path(__file__).resolve().parent.parent / "schema" / "sqlite.sql").read_text()
tables = {}
for name, body in re.findall(r"CREATE TABLE (\w+) \((.*?)\n\);", schema, re.S):
    tables[name] = [line.split()[0] for line in body.strip().splitlines() if line.strip()]

WHO = ("strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), "
       "COALESCE((SELECT user_name FROM audit_session), 'outside'), "
       "COALESCE((SELECT workstation FROM audit_session), '')")


def shown(table, column, row):
    value = f"{row}.{column}"
    if (table, column) in HIDDEN:
        return f"CASE WHEN {value} IS NULL THEN NULL ELSE '(hidden)' END"
    return value


def trigger(table, action):
    columns = tables[table]
    out = [f"CREATE TRIGGER IF NOT EXISTS audit_{table}_{action} AFTER {action.upper()} ON {table}",
           "BEGIN",
           "  INSERT INTO audit_log (changed_at, user_name, workstation, table_name, record_key, action, changes)",
           f"  SELECT {WHO},"]
    row = "OLD" if action == "delete" else "NEW"
    out.append(f"    '{table}', CAST({row}.srno AS VARCHAR(20)), '{action}', c.changes")
    if action == "update":
        out.append("  FROM (SELECT json_group_object(k, json_object('old', o, 'new', n)) AS changes, COUNT(*) AS n FROM (")
        parts = [f"SELECT '{col.lower()}' AS k, {shown(table, col, 'OLD')} AS o, {shown(table, col, 'NEW')} AS n, "
                 f"OLD.{col} IS NOT NEW.{col} AS d" if i == 0 else
                 f"SELECT '{col.lower()}', {shown(table, col, 'OLD')}, {shown(table, col, 'NEW')}, OLD.{col} IS NOT NEW.{col}"
                 for i, col in enumerate(columns)]
        out.append("    " + "\n    UNION ALL ".join(parts))
        out.append("  ) WHERE d) c WHERE c.n > 0;")
    else:
        side = "old" if action == "delete" else "new"
        out.append(f"  FROM (SELECT json_group_object(k, json_object('{side}', v)) AS changes FROM (")
        parts = [f"SELECT '{col.lower()}' AS k, {shown(table, col, row)} AS v" if i == 0 else
                 f"SELECT '{col.lower()}', {shown(table, col, row)}" for i, col in enumerate(columns)]
        out.append("    " + "\n    UNION ALL ".join(parts))
        out.append("  ) WHERE v IS NOT NULL) c;")
    out.append("END;")
    return "\n".join(out)


missing = [t for t in AUDITED if t not in tables]
if missing:
    sys.exit(f"not in schema/sqlite.sql: {', '.join(missing)}")
for table in AUDITED:
    for action in ("insert", "update", "delete"):
        print(trigger(table, action))
