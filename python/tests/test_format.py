"""Values to and from text through the Python layer: the library's documented
examples, and the inspector's `convert` JSON as the oracle."""
import datetime

import pytest

import vzdecode
from vzdecode import format as fmt

SIZES = [0, 1, 999, 1024, 1075, 1536, 1610612736, 1099511627775, 2**64 - 1]


@pytest.mark.parametrize("size", SIZES)
def test_size_texts_are_the_inspectors(inspector_json, size):
    doc = inspector_json("convert", "size", str(size))
    assert fmt.size_text(size) == doc["size_text"]
    assert fmt.size_max_text(size) == doc["size_max_text"]
    assert fmt.size_1000_text(size) == doc["size_1000_text"]
    assert fmt.size_1000_text(size, decimals=False) == doc["size_1000_whole_text"]


@pytest.mark.parametrize("text", ["1.5 TB", "512B", "2gb", "1.05KB", "18446744073709551615B",
                                  "", "0", "1PB", "1.5B", "abc", "18446744073709551616B"])
def test_parse_size_is_the_inspectors(inspector_json, text):
    doc = inspector_json("convert", "parse-size", text)
    if "error" in doc:
        with pytest.raises(ValueError) as caught:
            fmt.parse_size(text)
        assert isinstance(caught.value, vzdecode.ParseError)
        assert caught.value.code == doc["error"]["result"]["code"]
    else:
        assert fmt.parse_size(text) == doc["bytes"]
        assert fmt.parse_size(text.encode()) == doc["bytes"]


def test_text_with_a_zero_byte_is_refused_not_cut():
    # C would read "1" and stop at the zero byte.
    with pytest.raises(vzdecode.ParseError) as caught:
        fmt.parse_size("1\0KB")
    assert caught.value.code == vzdecode.ResultCode.DECOD_ERR_SIZE_SYNTAX


@pytest.mark.parametrize("stamp", [0, 1709802303, 32503680000, -1, 32503680000 + 366 * 86400])
def test_time_texts_are_the_inspectors(inspector_json, stamp):
    doc = inspector_json("convert", "time", "--", str(stamp))
    if "error" in doc:  # a stamp without calendar time
        with pytest.raises(vzdecode.ParseError) as caught:
            fmt.time_text(stamp)
        assert caught.value.code == doc["error"]["result"]["code"]
    else:
        assert fmt.time_text(stamp) == doc["local_time_text"]
        assert fmt.schedule_time_text(stamp) == doc["next_schedule_utc_text"]


@pytest.mark.parametrize("seconds", [0, 1, 59, 60, 90, 3600, 3661, 86399, 4294967295])
def test_durations_are_the_inspectors(inspector_json, seconds):
    doc = inspector_json("convert", "duration", str(seconds))
    assert fmt.duration_text(seconds) == doc["short_text"]
    assert fmt.duration_long_text(seconds) == doc["long_text"]


def test_dates_and_times_parse_as_the_library_documents():
    assert fmt.parse_date("2024/3/7") == datetime.date(2024, 3, 7)
    assert fmt.parse_date("2000/2/29") == datetime.date(2000, 2, 29)
    assert fmt.parse_time("23:59:58") == datetime.time(23, 59, 58)
    assert fmt.date_text(2024, 3, 7) == "Mar 7, 2024"
    assert fmt.date_text(2024, 0, 0) == "N/A"
    assert fmt.date_text(2024, 13, 1) == "Month(13) 1, 2024"
    for refused, code in [("2024/2/30", "DECOD_ERR_INVALID_DATE"), ("2038/1/1", "DECOD_ERR_INVALID_DATE"),
                          ("2024-03-07", "DECOD_ERR_INVALID_DATE"), ("2024/3\0/7", "DECOD_ERR_INVALID_DATE")]:
        with pytest.raises(vzdecode.ParseError) as caught:
            fmt.parse_date(refused)
        assert caught.value.name == code, refused
    for refused in ["24:00:00", "12:60:00", "12:00", ""]:
        with pytest.raises(vzdecode.ParseError):
            fmt.parse_time(refused)


def test_daylight_saving_rules():
    assert fmt.parse_dst_rule("Mar-2nd-Sun") == (2, 1, 0)
    assert fmt.parse_dst_rule("sun") == (None, None, 0)
    assert [fmt.month_text(2), fmt.week_text(1), fmt.week_day_text(0)] == ["Mar", "2nd", "Sun"]
    with pytest.raises(vzdecode.ParseError) as caught:
        fmt.parse_dst_rule("Mar-9th-Sun")
    assert caught.value.name == "DECOD_ERR_INVALID_KEYWORD"


@pytest.mark.parametrize("kind, text", [("ip", "10.0.0.1"), ("ip", "255.255.255.255"),
                                        ("mac", "00:11:22:AA:BB:CC"), ("mac", "00:00:00:00:00:00")])
def test_addresses_are_the_inspectors(inspector_json, kind, text):
    doc = inspector_json("convert", kind, text)
    parsed = fmt.parse_ip(text) if kind == "ip" else fmt.parse_mac(text)
    assert list(parsed) == doc["address_bytes"]
    assert (fmt.ip_text(parsed) if kind == "ip" else fmt.mac_text(parsed)) == doc["address_text"]


def test_refused_addresses_and_identifier_texts():
    for parse, text, code in [(fmt.parse_ip, "10.0.0", "DECOD_ERR_INVALID_IP_ADDRESS"),
                              (fmt.parse_ip, "0.0.0.0", "DECOD_ERR_ZERO_ADDRESS"),
                              (fmt.parse_mac, "00:11:22:AA:BB", "DECOD_ERR_INVALID_KEYWORD"),
                              (fmt.parse_mac, "00:00:00:00:11:22", "DECOD_ERR_ZERO_ADDRESS")]:
        with pytest.raises(vzdecode.ParseError) as caught:
            parse(text)
        assert caught.value.name == code, text
    block = bytes(range(16))
    assert fmt.ip_text(block) == "0.1.2.3" and fmt.ip_text(block, version=6) == "12.13.14.15"
    with pytest.raises(vzdecode.NotSupported):
        fmt.ip_text(block, version=5)
    assert fmt.wwn_text(bytes.fromhex("0011223344556677")) == "0011-2233-4455-6677"
    assert fmt.sas_address_text(0x0011223344556677) == "77-66-55-44-33-22-11-00"
    with pytest.raises(ValueError):
        fmt.mac_text(b"\0" * 5)
