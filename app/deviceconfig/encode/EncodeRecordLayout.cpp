/*
 * Each lookup rebuilds the list of offered codes from the record's table, so a position and its
 * code match only while that table stays unchanged.
 */
#include "EncodeRecordLayout.h"

QVector<int> CEncodeRecordLayout::offeredCodes(const CRecordBytes& record, int table, int count)
{
  QVector<int> codes;
  for (int code = 0; code < count; ++code) {
    // Words 0, 1, 0, 1 give codes 1 and 3, so position 1 stands for code 3.
    if (record.int32(table + 4 * code) != 0)
      codes.append(code);
  }
  return codes;
}

int CEncodeRecordLayout::codeAt(const CRecordBytes& record, int table, int count, int position)
{
  const QVector<int> codes = offeredCodes(record, table, count);
  return position >= 0 && position < codes.size() ? codes.at(position) : -1;
}

int CEncodeRecordLayout::positionOf(const CRecordBytes& record, int table, int count, int code)
{
  return int(offeredCodes(record, table, count).indexOf(code));
}
