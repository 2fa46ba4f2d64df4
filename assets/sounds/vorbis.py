"""Ogg Vorbis in and out through Debian's libvorbis and libogg, without command-line tools.

encode(path, samples, serial, title) writes mono float samples in -1..1 at RATE as Ogg Vorbis.
The stream serial is fixed by the caller and the encoder is deterministic, so the same samples
give the same bytes. decode(path) reads any Ogg Vorbis file back as (rate, channels, [samples of
each channel]).
"""

import ctypes
import ctypes.util

RATE = 44100
QUALITY = 0.4
BLOCK = 1024
# The library's own structures are only ever handled through pointers here; a buffer much larger
# than any of them stands in for each.
OPAQUE_BYTES = 8192


def _library(name, soname):
    return ctypes.CDLL(ctypes.util.find_library(name) or soname)


_ogg = _library("ogg", "libogg.so.0")
_vorbis = _library("vorbis", "libvorbis.so.0")
_enc = _library("vorbisenc", "libvorbisenc.so.2")
_file = _library("vorbisfile", "libvorbisfile.so.3")


class OggPacket(ctypes.Structure):
    _fields_ = [("packet", ctypes.c_void_p), ("bytes", ctypes.c_long), ("b_o_s", ctypes.c_long),
                ("e_o_s", ctypes.c_long), ("granulepos", ctypes.c_int64),
                ("packetno", ctypes.c_int64)]


class OggPage(ctypes.Structure):
    _fields_ = [("header", ctypes.POINTER(ctypes.c_ubyte)), ("header_len", ctypes.c_long),
                ("body", ctypes.POINTER(ctypes.c_ubyte)), ("body_len", ctypes.c_long)]


class VorbisInfo(ctypes.Structure):
    _fields_ = [("version", ctypes.c_int), ("channels", ctypes.c_int), ("rate", ctypes.c_long)]


_vorbis.vorbis_analysis_buffer.restype = ctypes.POINTER(ctypes.POINTER(ctypes.c_float))
_enc.vorbis_encode_init_vbr.argtypes = [ctypes.c_void_p, ctypes.c_long, ctypes.c_long,
                                        ctypes.c_float]
_file.ov_info.restype = ctypes.POINTER(VorbisInfo)
_file.ov_read_float.restype = ctypes.c_long
_file.ov_read_float.argtypes = [ctypes.c_void_p,
                                ctypes.POINTER(ctypes.POINTER(ctypes.POINTER(ctypes.c_float))),
                                ctypes.c_int, ctypes.POINTER(ctypes.c_int)]


def _opaque():
    return ctypes.create_string_buffer(OPAQUE_BYTES)


def _write_page(out, page):
    out.write(ctypes.string_at(page.header, page.header_len))
    out.write(ctypes.string_at(page.body, page.body_len))


def encode(path, samples, serial, title):
    info, comment, dsp, block, stream = (_opaque() for _ in range(5))
    _vorbis.vorbis_info_init(info)
    if _enc.vorbis_encode_init_vbr(info, 1, RATE, QUALITY) != 0:
        raise RuntimeError("the Vorbis encoder refused %d Hz mono at quality %s" % (RATE, QUALITY))
    _vorbis.vorbis_comment_init(comment)
    _vorbis.vorbis_comment_add_tag(comment, b"TITLE", title.encode())
    _vorbis.vorbis_comment_add_tag(comment, b"ARTIST", b"Tessaly")
    _vorbis.vorbis_analysis_init(dsp, info)
    _vorbis.vorbis_block_init(dsp, block)
    _ogg.ogg_stream_init(stream, serial)
    page = OggPage()
    packet = OggPacket()
    with open(path, "wb") as out:
        headers = [OggPacket() for _ in range(3)]
        _vorbis.vorbis_analysis_headerout(dsp, comment, *(ctypes.byref(h) for h in headers))
        for header in headers:
            _ogg.ogg_stream_packetin(stream, ctypes.byref(header))
        # The headers end their own page, as the format asks.
        while _ogg.ogg_stream_flush(stream, ctypes.byref(page)):
            _write_page(out, page)

        def drain():
            while _vorbis.vorbis_analysis_blockout(dsp, block) == 1:
                _vorbis.vorbis_analysis(block, None)
                _vorbis.vorbis_bitrate_addblock(block)
                while _vorbis.vorbis_bitrate_flushpacket(dsp, ctypes.byref(packet)):
                    _ogg.ogg_stream_packetin(stream, ctypes.byref(packet))
                    while _ogg.ogg_stream_pageout(stream, ctypes.byref(page)):
                        _write_page(out, page)

        for start in range(0, len(samples), BLOCK):
            chunk = samples[start:start + BLOCK]
            buffer = _vorbis.vorbis_analysis_buffer(dsp, len(chunk))
            channel = buffer[0]
            for i, value in enumerate(chunk):
                channel[i] = value
            _vorbis.vorbis_analysis_wrote(dsp, len(chunk))
            drain()
        _vorbis.vorbis_analysis_wrote(dsp, 0)
        drain()
        while _ogg.ogg_stream_flush(stream, ctypes.byref(page)):
            _write_page(out, page)
    _ogg.ogg_stream_clear(stream)
    _vorbis.vorbis_block_clear(block)
    _vorbis.vorbis_dsp_clear(dsp)
    _vorbis.vorbis_comment_clear(comment)
    _vorbis.vorbis_info_clear(info)


def decode(path):
    handle = _opaque()
    if _file.ov_fopen(path.encode(), handle) != 0:
        raise RuntimeError("%s is not an Ogg Vorbis file" % path)
    info = _file.ov_info(handle, -1).contents
    rate, channels = info.rate, info.channels
    data = [[] for _ in range(channels)]
    pcm = ctypes.POINTER(ctypes.POINTER(ctypes.c_float))()
    section = ctypes.c_int(0)
    while True:
        count = _file.ov_read_float(handle, ctypes.byref(pcm), 4096, ctypes.byref(section))
        if count < 0:
            _file.ov_clear(handle)
            raise RuntimeError("%s: decoding failed (%d)" % (path, count))
        if count == 0:
            break
        for c in range(channels):
            data[c].extend(pcm[c][:count])
    _file.ov_clear(handle)
    return rate, channels, data
